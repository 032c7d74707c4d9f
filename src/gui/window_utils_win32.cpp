/*
 * Wraps Win32 calls for placing windows, filling, cursors and opening files, with the placing
 * arithmetic left to CenteredPosition. The replaced cursor, the shell hook and the Windows version
 * are kept between calls, shared by the whole program.
 */
#include "gui/window_utils_win32.h"

#include <shellapi.h>

#include "gui/window_centering.h"

namespace ohm {

namespace {

ScreenRect ToScreenRect(const RECT& r) {
  return {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top), static_cast<std::int32_t>(r.right),
          static_cast<std::int32_t>(r.bottom)};
}

}  // namespace

void CenterWindow(HWND window) {
  RECT own{};
  if (!GetWindowRect(window, &own)) return;
  HWND owner = GetWindow(window, GW_OWNER);
  // Without an owner, the monitor the user is working on.
  HWND anchor = owner ? owner : GetForegroundWindow();
  // A null anchor, when there is neither owner nor foreground window, selects the primary monitor.
  HMONITOR monitor = MonitorFromWindow(anchor, anchor ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  // A hidden or minimised owner has no place worth centring on: its monitor has.
  RECT owner_rect{};
  // owner_rect is filled only if the earlier tests pass; otherwise it stays zero and a null owner
  // is passed on. For example, a window 400 wide over an owner spanning 100 to 900 goes to x =
  // 300.
  const bool on_owner = owner && IsWindowVisible(owner) && !IsIconic(owner) && GetWindowRect(owner, &owner_rect);
  const ScreenRect owner_area = ToScreenRect(owner_rect);
  const ScreenPoint at =
      CenteredPosition(ToScreenRect(own), on_owner ? &owner_area : nullptr, ToScreenRect(info.rcWork));
  SetWindowPos(window, nullptr, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  // The stock brush takes the DC's current brush colour, so there is no brush to create or delete.
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void SetRtlStyle(HWND window) {
  // The old extended styles are read and kept, since the write replaces them all.
  SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
}

namespace {
HCURSOR g_replaced_cursor = nullptr;
}  // namespace

// There is one slot, not a stack: a second call before RestoreCursor would store the hourglass
// itself, so the calls must pair up without nesting.
void SetWaitCursor() { g_replaced_cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }

void RestoreCursor() { SetCursor(g_replaced_cursor); }

namespace {
ShellOpenHook g_shell_open_hook = nullptr;
}  // namespace

void SetShellOpenHook(ShellOpenHook hook) { g_shell_open_hook = hook; }

bool OpenWithShell(HWND owner, const Text& target) {
  if (g_shell_open_hook) return g_shell_open_hook(owner, target);
  const HINSTANCE result = ShellExecuteW(owner, L"open", W(target), L"", L"", SW_SHOW);
  // ShellExecuteW's result is no real handle: values above 32 mean success, lower ones are error
  // codes.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool IsWindowsNT() {
  static OSVERSIONINFOW version{};
  // A major version of 0 means there is no answer yet; once filled, the static structure serves
  // later calls.
  if (version.dwMajorVersion == 0) {
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExW(&version);
  }
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace ohm
