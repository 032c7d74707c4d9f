#include "settings/window_position_win32.h"

#include <cstring>

namespace ohm {

WindowPlacementBytes CaptureWindowPlacement(HWND window) {
  WindowPlacementBytes bytes{};
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  static_assert(sizeof(WINDOWPLACEMENT) == std::tuple_size_v<WindowPlacementBytes>);
  if (window && GetWindowPlacement(window, &placement)) std::memcpy(bytes.data(), &placement, bytes.size());
  return bytes;
}

void RestoreWindowPosition(HWND window, const WindowPlacementBytes& bytes) {
  if (!window) return;
  ScreenArea screen;
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (width != 0 && height != 0) {
    screen.X0 = GetSystemMetrics(SM_XVIRTUALSCREEN);
    screen.Y0 = GetSystemMetrics(SM_YVIRTUALSCREEN);
    screen.Right = screen.X0 + width;
    screen.Bottom = screen.Y0 + height;
  } else {
    screen.Right = GetSystemMetrics(SM_CXSCREEN);
    screen.Bottom = GetSystemMetrics(SM_CYSCREEN);
  }
  const std::optional<WindowRectangle> r = RestorableRectangle(DecodePlacement(bytes), screen);
  if (!r) return;
  SetWindowPos(window, nullptr, r->Left, r->Top, r->Width, r->Height, SWP_NOZORDER | SWP_NOOWNERZORDER);
}

}  // namespace ohm
