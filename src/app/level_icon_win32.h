// The level icon as a Windows icon with alpha, at the notification area's size.
#pragma once

#include <windows.h>

#include "app/level_icon.h"

namespace ohm {

// Null when GDI has no room left; the caller destroys the icon.
HICON CreateLevelIcon(const LevelIconLook& look, int size);

// Whether the taskbar is light: the personalisation key's
// SystemUsesLightTheme (Windows 10 1903 and later); dark where it is missing.
bool TaskbarIsLight();

}  // namespace ohm
