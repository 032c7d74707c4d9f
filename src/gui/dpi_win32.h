// The DPI a window is shown at, and the system fonts made for a DPI.
#pragma once

#include <windows.h>

namespace ohm {

// GetDpiForWindow where the system has it (Windows 10 1607 on); before that
// the screen's DPI, which is the only one such systems know.
int WindowDpi(HWND window);
// The DPI of the primary screen, as windows created before any move see it.
int SystemDpi();
// The system's message font (what dialogs and list views use) sized for the
// DPI; the caller deletes it.
HFONT CreateMessageFont(int dpi);

}  // namespace ohm
