// The main window's stored placement, taken from and given to the window.
#pragma once

#include <windows.h>

#include "settings/settings_exchange.h"

namespace ohm {

// The window's WINDOWPLACEMENT as the settings file stores it.
WindowPlacementBytes CaptureWindowPlacement(HWND window);
// Moves the window to the stored normal rectangle when that is plausible on
// the screens attached now; otherwise the window keeps its place.
void RestoreWindowPosition(HWND window, const WindowPlacementBytes& placement);

}  // namespace ohm
