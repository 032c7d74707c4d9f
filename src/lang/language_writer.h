// Writes the language file that translators fill in: every built-in text
// under the section and key that the reader looks for. Keys already holding
// a value keep it, so an old translation can be completed by a newer version.
#pragma once

#include "core/text.h"
#include "platform/profile_file.h"

namespace ohm {

struct LanguageWriter {
  ProfileFile File;
  Text Section;
};

// In the writer's section: writes the key when it is missing or empty, or
// always when `always` is set.
void WriteIfAbsent(LanguageWriter& writer, TextView key, TextView value, bool always = false);

// "general": TranslatorName, TranslatorURL, Version (always), RTL.
void WriteGeneralSection(LanguageWriter& writer, TextView version);
// "strings": every built-in text by id, ascending.
void WriteStringsSection(LanguageWriter& writer);

// Writes the sections of the menus and dialogs, between general and strings.
using ResourceSectionsWriter = void (*)(LanguageWriter& writer);

// Loads the file at the path (a missing file is created), adds what is
// missing and saves it once. False when the file cannot be written.
bool SaveLanguageFileAs(TextView path, TextView version, ResourceSectionsWriter resource_sections);

// The /savelangfile road: the language file next to the executable. The
// Windows build adds its menus and dialogs and takes the version from the
// executable's version resource.
void SaveLanguageFile();

}  // namespace ohm
