// The save of the settings that the window makes, with its one word on failure.
#pragma once

#include <windows.h>

#include "app/app_state.h"

namespace ohm {

// Saves the settings (ExchangeSettings). The first failed save of the run
// shows an error box naming the file and the error; later ones are silent,
// so that the end of a session is not held up twice. Saves skipped on
// purpose say nothing.
SettingsOutcome SaveSettingsOrSay(AppState& state, HWND owner);

}  // namespace ohm
