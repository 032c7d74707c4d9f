// The Linux tool has no menus or dialogs: its language file holds the general
// section and the strings.
#include "lang/language_settings.h"
#include "lang/language_writer.h"
#include "platform/platform.h"
#include "res/version.h"

namespace ohm {

void SaveLanguageFile() {
  SaveLanguageFileAs(LanguageFilePath(FileSystem().ExecutablePath()), u"" OHM_VERSION_TEXT, nullptr);
}

}  // namespace ohm
