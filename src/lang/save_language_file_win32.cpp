/*
 * Saves the language file beside the executable, with the menu and dialog sections and with an
 * empty version when none can be read.
 */
#include "lang/file_version_win32.h"
#include "lang/language_settings.h"
#include "lang/language_writer.h"
#include "lang/resource_sections_win32.h"
#include "platform/platform.h"

namespace ohm {

void SaveLanguageFile() {
  const Text executable = FileSystem().ExecutablePath();
  SaveLanguageFileAs(LanguageFilePath(executable), ReadFileVersion(executable).value_or(Text()),
                     WriteResourceSections);
}

}  // namespace ohm
