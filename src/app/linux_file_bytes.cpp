/*
 * Reads one flag from the settings file; the answer starts out as false.
 */
#include "app/linux_file_bytes.h"

#include "settings/settings_store.h"

namespace ohm {

bool WindowsFileBytesChosen() {
  SettingsStore store(SettingsStore::Direction::Read, SettingsFilePath());
  std::int32_t chosen = 0;
  store.SyncFlag(u"WindowsFileBytes", chosen, 0);
  return chosen != 0;
}

}  // namespace ohm
