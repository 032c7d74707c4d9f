/*
 * Connects the placement arithmetic to real windows: it captures a window's placement as bytes,
 * and restores it by listing the monitors, asking PlaceStoredWindow for a rectangle and handing
 * that to SetWindowPlacement. Two hooks shared by the whole process can replace the monitor list
 * and the final call.
 */
#include "settings/window_position_win32.h"

#include <cstring>

#include "gui/dpi_win32.h"
#include "platform/win32/system_library_win32.h"

namespace ohm {

namespace {

MonitorsHook monitors_hook = nullptr;
SetPlacementFunction placement_hook = nullptr;

PixelRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// GetDpiForMonitor lives in shcore.dll from Windows 8.1 on; before that
// every monitor has the system's DPI.
int MonitorDpi(HMONITOR monitor) {
  using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  // Looked up once, on the first call; a null result is kept too, so an older system does not
  // search again for each monitor.
  static const auto for_monitor = [] {
    DpiForMonitor function = nullptr;
    if (HMODULE shcore = LoadSystemLibrary(L"shcore.dll")) FindRoutine(shcore, "GetDpiForMonitor", function);
    return function;
  }();
  UINT x = 0, y = 0;
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  if (for_monitor && SUCCEEDED(for_monitor(monitor, kEffectiveDpi, &x, &y)) && y > 0) return static_cast<int>(y);
  return SystemDpi();
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is set beforehand.
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(
        {FromRect(info.rcMonitor), FromRect(info.rcWork), MonitorDpi(monitor)});
  }
  // TRUE continues the enumeration, so a monitor whose details cannot be had is left out without
  // losing those after it.
  return TRUE;
}

bool SamePlacement(HWND window, const PixelRect& wanted) {
  WINDOWPLACEMENT now{};
  now.length = sizeof(now);
  return GetWindowPlacement(window, &now) && FromRect(now.rcNormalPosition) == wanted;
}

}  // namespace

void SetMonitorsHook(MonitorsHook hook) { monitors_hook = hook; }
void SetPlacementHook(SetPlacementFunction hook) { placement_hook = hook; }

std::vector<MonitorArea> AttachedMonitors() {
  if (monitors_hook) return monitors_hook();
  std::vector<MonitorArea> monitors;
  // The callback runs before this call returns, so passing the address of a local vector is sound.
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

WindowPlacementBytes CaptureWindowPlacement(HWND window) {
  WindowPlacementBytes bytes{};
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  static_assert(sizeof(WINDOWPLACEMENT) == std::tuple_size_v<WindowPlacementBytes>);
  // A null window or a failed call leaves the bytes zero, which PlaceStoredWindow later refuses
  // because ShowCmd is 0.
  if (window && GetWindowPlacement(window, &placement)) std::memcpy(bytes.data(), &placement, bytes.size());
  return bytes;
}

bool PlacementRestore::Apply(HWND window, const WindowPlacementBytes& bytes) {
  if (!window) return false;
  const std::vector<MonitorArea> monitors = AttachedMonitors();
  const std::optional<RestoredPlacement> placed = PlaceStoredWindow(DecodePlacement(bytes), monitors);
  if (!placed) return false;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  // Only the normal rectangle: whether the window shows maximised is the
  // caller's to say when it shows it.
  placement.showCmd = IsWindowVisible(window) ? SW_SHOWNA : SW_HIDE;
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-1, -1};
  const PixelRect& r = placed->Workspace;
  placement.rcNormalPosition = {r.Left, r.Top, r.Right, r.Bottom};
  const SetPlacementFunction set = placement_hook ? placement_hook : SetWindowPlacement;
  // Must be set before the first call and stay set through the second: Windows sends the DPI
  // messages while SetWindowPlacement is still running, and the window asks InProgress as it
  // handles them.
  in_progress_ = true;
  set(window, &placement);
  // Where the window had to take a size the DPI change suggested, once more:
  // on its monitor now, nothing changes its DPI again.
  if (!SamePlacement(window, r)) set(window, &placement);
  in_progress_ = false;
  return true;
}

// The PlacementRestore is local, so the window has no way to ask it about progress.
void RestoreWindowPosition(HWND window, const WindowPlacementBytes& placement) {
  PlacementRestore restore;
  restore.Apply(window, placement);
}

}  // namespace ohm
