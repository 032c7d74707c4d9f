// The DPI a window is shown at, and the system fonts and icons made for a DPI.
#pragma once

#include <windows.h>

namespace ohm {

// GetDpiForWindow where the system has it (Windows 10 1607 on); before that
// the screen's DPI, which is the only one such systems know.
int WindowDpi(HWND window);
// The DPI of the primary screen, as windows created before any move see it.
int SystemDpi();
// The system's message font (what dialogs and list views use) at the DPI:
// SystemParametersInfoForDpi where the system has it, else the system DPI's
// metrics with the height carried over. False when neither answers.
bool MessageLogFont(int dpi, LOGFONTW& font);
// The message font sized for the DPI; the caller deletes it.
HFONT CreateMessageFont(int dpi);
// A link's font: the message font at the DPI, bold and underlined; the caller deletes it.
HFONT CreateLinkFont(int dpi);
// The same look made from another font, for a link among controls that use
// it; the caller deletes it.
HFONT CreateLinkFontLike(HFONT font);
// The small-icon size Windows uses at the DPI (title bars, the tray).
int SmallIconSize(int dpi);
// The icon resource's own image at the small-icon size of the DPI; the caller destroys it.
HICON LoadSmallIcon(HMODULE module, int id, int dpi);

// Tests change what the system reports as the message font. Null restores it.
using MessageFontHook = void (*)(LOGFONTW& font, int dpi);
void SetMessageFontHook(MessageFontHook hook);

}  // namespace ohm
