/*
 * Joins the counts and the message into the text of part 0 and settles who paints it: the control
 * in light mode, Draw in dark mode. Both setters store their half and go through Show, which
 * rebuilds the text and hands it on. Draw paints from the strings kept here, so the owner-drawn
 * items carry no data of their own.
 */
#include "gui/status_bar_win32.h"

#include <commctrl.h>

#include "core/dpi_scale.h"
#include "gui/colour_mode_win32.h"
#include "gui/keyboard_link_win32.h"

namespace ohm {

HWND StatusBarControl::Create(HWND parent, int id) {
  bar_ = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", parent, static_cast<UINT>(id));
  // A right edge of -1 stretches the part to the end of the bar.
  int whole_width = -1;
  SendMessageW(bar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&whole_width));
  // Its web link is reached with Tab and opened with Enter, like a click.
  MakeKeyboardLink(bar_, false);
  return bar_;
}

void StatusBarControl::SetParts(const int (&edges)[2], int dpi) {
  int scaled[2] = {ScaleForDpi(edges[0], dpi), ScaleForDpi(edges[1], dpi)};
  SendMessageW(bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(scaled));
  SendMessageW(bar_, SB_SETTEXTW, 1 | SBT_OWNERDRAW, 0);
}

void StatusBarControl::SetCounts(TextView counts) {
  counts_ = Text(counts);
  Show();
}

void StatusBarControl::SetMessage(TextView message) {
  message_ = Text(message);
  Show();
}

void StatusBarControl::SetDark(bool dark, COLORREF face) {
  dark_ = dark;
  SetControlTheme(bar_, dark ? L"" : nullptr);
  SendMessageW(bar_, SB_SETBKCOLOR, 0, dark ? face : CLR_DEFAULT);
  // Whether part 0 is owner-drawn depends on dark_, so the part must be set again after a change
  // of mode.
  Show();
}

// Counts "12" and message "Saved" give "12  Saved"; when one is empty the other stands alone,
// without the blanks. The text is joined before the handle is checked, so PartZeroText is current
// even without a control.
void StatusBarControl::Show() {
  shown_ = counts_;
  if (!message_.empty()) {
    if (!shown_.empty()) shown_ += u"  ";
    shown_ += message_;
  }
  if (!bar_) return;
  if (dark_) {
    // The bar would draw its text black: dark mode draws it itself.
    SendMessageW(bar_, SB_SETTEXTW, 0 | SBT_OWNERDRAW, 0);
  } else {
    SendMessageW(bar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(W(shown_)));
  }
}

void StatusBarControl::Draw(const DRAWITEMSTRUCT* drawn, const StatusBarLook& look) const {
  if (!drawn || drawn->hwndItem != bar_ || !look.Scheme) return;
  const DRAWITEMSTRUCT& item = *drawn;
  RECT rect = item.rcItem;
  SetBkMode(item.hDC, TRANSPARENT);
  if (item.itemID == 0) {
    if (look.Face) FillRect(item.hDC, &item.rcItem, look.Face);
    SetTextColor(item.hDC, look.Scheme->FaceText);
    rect.left += ScaleForDpi(2, look.Dpi);
    DrawTextW(item.hDC, W(shown_), -1, &rect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    return;
  }
  // In light mode the link text goes over the background that is already there.
  if (dark_ && look.Face) FillRect(item.hDC, &item.rcItem, look.Face);
  SetTextColor(item.hDC, look.Scheme->Link);
  HGDIOBJ previous = SelectObject(item.hDC, look.LinkFont);
  DRAWTEXTPARAMS margins{};
  margins.cbSize = sizeof(margins);
  margins.iLeftMargin = ScaleForDpi(5, look.Dpi);
  DrawTextExW(item.hDC, const_cast<wchar_t*>(W(link_text_)), -1, &rect, DT_VCENTER | DT_SINGLELINE, &margins);
  // The font belongs to the caller and must not stay selected in the DC.
  SelectObject(item.hDC, previous);
  if (GetFocus() == bar_) DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace ohm
