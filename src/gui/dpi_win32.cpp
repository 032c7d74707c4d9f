/*
 * Answers for DPI, fonts and icon size with user32's per-DPI functions where they exist, and
 * scales the system's own values where they don't. Those functions are looked up by name, so the
 * program does not need them in order to start. The message font is read in one place, and the
 * fonts made for a DPI are built from it.
 */
#include "gui/dpi_win32.h"

#include "core/dpi_scale.h"

namespace ohm {

namespace {

template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

MessageFontHook g_message_font_hook = nullptr;

}  // namespace

void SetMessageFontHook(MessageFontHook hook) { g_message_font_hook = hook; }

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return kBaseDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  // Looked up once and kept, a null result included. GetDpiForWindow gives 0 for a handle that is
  // no window, which falls through to the system's DPI.
  static const auto get_dpi = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (get_dpi && window) {
    const UINT dpi = get_dpi(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

bool MessageLogFont(int dpi, LOGFONTW& font) {
  using ParametersForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto for_dpi = User32Function<ParametersForDpiFunction>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  // The system refuses the structure unless its size is set before the call.
  metrics.cbSize = sizeof(metrics);
  if (for_dpi && for_dpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(dpi))) {
    font = metrics.lfMessageFont;
  } else if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    // The metrics are the system DPI's: carry the height over to this one.
    font = metrics.lfMessageFont;
    // A height of -12 at 96 DPI becomes -18 at 144; the sign stays.
    font.lfHeight = MulDiv(font.lfHeight, dpi, SystemDpi());
  } else {
    return false;
  }
  // Runs after either source, so a hook reaches CreateMessageFont and CreateLinkFont as well.
  if (g_message_font_hook) g_message_font_hook(font, dpi);
  return true;
}

HFONT CreateMessageFont(int dpi) {
  LOGFONTW font{};
  return MessageLogFont(dpi, font) ? CreateFontIndirectW(&font) : nullptr;
}

namespace {

HFONT CreateLinkFontFrom(LOGFONTW font) {
  font.lfWeight = FW_BOLD;
  font.lfUnderline = TRUE;
  return CreateFontIndirectW(&font);
}

}  // namespace

HFONT CreateLinkFont(int dpi) {
  LOGFONTW font{};
  return MessageLogFont(dpi, font) ? CreateLinkFontFrom(font) : nullptr;
}

HFONT CreateLinkFontLike(HFONT base) {
  LOGFONTW font{};
  // GetObjectW returns the bytes it wrote; a count other than a whole LOGFONTW means base is no
  // font.
  if (!base || GetObjectW(base, sizeof(font), &font) != sizeof(font)) return nullptr;
  return CreateLinkFontFrom(font);
}

// GetSystemMetricsForDpi (Windows 10 1607 on); before that the system's size carried over.
int SmallIconSize(int dpi) {
  using MetricsForDpi = int(WINAPI*)(int, UINT);
  static const auto for_dpi = User32Function<MetricsForDpi>("GetSystemMetricsForDpi");
  if (for_dpi) {
    if (const int size = for_dpi(SM_CXSMICON, static_cast<UINT>(dpi)); size > 0) return size;
  }
  return MulDiv(GetSystemMetrics(SM_CXSMICON), dpi, SystemDpi());
}

HICON LoadSmallIcon(HMODULE module, int id, int dpi) {
  const int size = SmallIconSize(dpi);
  return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

}  // namespace ohm
