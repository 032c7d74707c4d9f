#include "gui/window_utils_win32.h"

#include <shellapi.h>

namespace ohm {

void CenterWindow(HWND window) {
  int origin_x = 0;
  int origin_y = 0;
  int area_width = GetSystemMetrics(SM_CXFULLSCREEN);
  int area_height = GetSystemMetrics(SM_CYFULLSCREEN);
  if (area_width == 0 || area_height == 0) {
    HDC screen = GetDC(nullptr);
    area_width = GetDeviceCaps(screen, HORZRES);
    area_height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
  }
  RECT parent_rect{};
  HWND parent = GetParent(window);
  if (parent != nullptr && GetWindowRect(parent, &parent_rect)) {
    origin_x = parent_rect.left;
    origin_y = parent_rect.top;
    area_width = parent_rect.right - parent_rect.left + 1;
    area_height = parent_rect.bottom - parent_rect.top + 1;
  }
  RECT rect{};
  GetWindowRect(window, &rect);
  int x = origin_x + (area_width - (rect.right - rect.left) - 1) / 2;
  int y = origin_y + (area_height - (rect.bottom - rect.top) - 1) / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  MoveWindow(window, x, y, rect.right - rect.left + 1, rect.bottom - rect.top + 1, TRUE);
}

HFONT CreateBoldFont(TextView face, int height, bool underline) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_BOLD;
  font.lfUnderline = underline ? TRUE : FALSE;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH;
  const std::size_t length = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
  face.copy(U(font.lfFaceName), length);
  return CreateFontIndirectW(&font);
}

void SetRtlStyle(HWND window) {
  SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
}

namespace {
HCURSOR g_replaced_cursor = nullptr;
}  // namespace

void SetWaitCursor() { g_replaced_cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }

void RestoreCursor() { SetCursor(g_replaced_cursor); }

namespace {
ShellOpenHook g_shell_open_hook = nullptr;
}  // namespace

void SetShellOpenHook(ShellOpenHook hook) { g_shell_open_hook = hook; }

bool OpenWithShell(HWND owner, const Text& target) {
  if (g_shell_open_hook) return g_shell_open_hook(owner, target);
  const HINSTANCE result = ShellExecuteW(owner, L"open", W(target), L"", L"", SW_SHOW);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool IsWindowsNT() {
  static OSVERSIONINFOW version{};
  if (version.dwMajorVersion == 0) {
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExW(&version);
  }
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace ohm
