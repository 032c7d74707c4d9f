// The main window's stored placement, taken from and given to the window.
#pragma once

#include <windows.h>

#include <vector>

#include "settings/settings_exchange.h"
#include "settings/window_placement.h"

namespace ohm {

// WM_GETDPISCALEDSIZE (Windows 10 1703 on), which the headers of an older
// target leave out.
inline constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;

// The window's WINDOWPLACEMENT as the settings file stores it.
WindowPlacementBytes CaptureWindowPlacement(HWND window);

// Gives a window its stored placement before it is shown, with
// SetWindowPlacement, in the workspace coordinates it was stored in. While it
// is applied, a DPI change of the window (a monitor of another scale) keeps
// the stored size: the window answers WM_GETDPISCALEDSIZE and WM_DPICHANGED
// by asking InProgress.
class PlacementRestore {
 public:
  // True when the window was moved; a placement that is implausible or on no
  // monitor attached now leaves the window where it is.
  bool Apply(HWND window, const WindowPlacementBytes& placement);
  bool InProgress() const { return in_progress_; }

 private:
  bool in_progress_ = false;
};

// The same for a window that needs no DPI care.
void RestoreWindowPosition(HWND window, const WindowPlacementBytes& placement);

// The monitors attached now: their areas, work areas and DPIs.
std::vector<MonitorArea> AttachedMonitors();

// Test seams: the monitors to place on, and SetWindowPlacement itself (where
// a test stands for the DPI change that Windows brings to a moved window).
using MonitorsHook = std::vector<MonitorArea> (*)();
void SetMonitorsHook(MonitorsHook hook);
using SetPlacementFunction = BOOL(WINAPI*)(HWND window, const WINDOWPLACEMENT* placement);
void SetPlacementHook(SetPlacementFunction hook);

}  // namespace ohm
