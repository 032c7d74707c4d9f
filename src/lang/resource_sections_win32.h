// The language file's sections of the menus and dialogs in the resources.
#pragma once

#include "lang/language_writer.h"

namespace ohm {

// The crash report dialog shows no translated text.
inline constexpr int ExcludedDialogs[] = {107};

// Every menu, then every dialog not excluded, of ResourceModule(), by id.
void WriteResourceSections(LanguageWriter& writer);

}  // namespace ohm
