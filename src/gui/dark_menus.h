// Whether and how to ask Windows for dark popup menus. Windows has no
// documented call for it: since Windows 10 1809 uxtheme.dll exports, by
// ordinal only, a switch for the whole program, whose form changed in 1903.
// Older systems and Wine lack it and keep light menus.
#pragma once

#include <cstdint>

#include "core/colour_scheme.h"

namespace ohm {

inline constexpr std::uint32_t kDarkMenusBuild = 17763;       // Windows 10 1809
inline constexpr std::uint32_t kPreferredAppModeBuild = 18362;  // Windows 10 1903

enum class DarkMenuCall {
  None,                 // the system has no such switch
  AllowDarkModeForApp,  // ordinal 135 on 1809: BOOL
  SetPreferredAppMode,  // ordinal 135 from 1903 on: 0 default, 2 force dark
};

struct DarkMenuRequest {
  DarkMenuCall Call = DarkMenuCall::None;
  bool Dark = false;  // light again when false
  // What ordinal 135 is given. Dark is forced from 1903 on: the program's own
  // choice may be dark while Windows' apps are light.
  int Argument = 0;
};

// Only the dark scheme asks for dark menus; high contrast keeps the system's.
DarkMenuRequest DarkMenusFor(std::uint32_t windows_build, ColourMode mode);

}  // namespace ohm
