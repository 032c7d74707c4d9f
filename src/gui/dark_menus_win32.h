// Dark popup menus where Windows has the switch for them (see dark_menus.h).
// The menu bar is not darkened: that needs the undocumented owner drawing of
// the whole bar, and it stays light.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/colour_scheme.h"

namespace ohm {

// From RtlGetVersion, which tells the truth where GetVersionEx lies; 0 when unknown.
std::uint32_t WindowsBuildNumber();

// Asks for the menus of the mode; false where the system has no switch.
bool ApplyDarkMenus(HWND window, ColourMode mode);

}  // namespace ohm
