// The error box of a settings file that could not be saved.
#pragma once

#include <windows.h>

#include "settings/settings_store.h"

namespace ohm {

// "The settings could not be saved to FILE." and the system's "Error %d: %s",
// in a warning box owned by the window while it is shown (at its destruction
// it is not: the box then stands alone).
void ShowSettingsSaveError(const SettingsOutcome& outcome, HWND owner);

}  // namespace ohm
