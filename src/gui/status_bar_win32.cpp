#include "gui/status_bar_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "core/dpi_scale.h"
#include "gui/colour_mode_win32.h"
#include "gui/keyboard_link_win32.h"
#include "gui/window_utils_win32.h"

namespace ohm {

namespace {

constexpr UINT_PTR kPaintSubclass = 0x5342;  // any id of our own
constexpr int kLinkMargin = 5;               // at 96 DPI, before the link's text
constexpr int kTextMargin = 2;

COLORREF Blend(COLORREF a, COLORREF b, int parts_of_b, int parts) {
  auto mix = [&](int shift) {
    const int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return static_cast<COLORREF>((x * (parts - parts_of_b) + y * parts_of_b) / parts) << shift;
  };
  return mix(0) | mix(8) | mix(16);
}

RECT PartRect(HWND bar, int part) {
  RECT rect{};
  SendMessageW(bar, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

}  // namespace

HWND StatusBarControl::Create(HWND parent, int id, StatusBarLookSource source, const void* owner) {
  look_source_ = source;
  look_owner_ = owner;
  bar_ = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", parent, static_cast<UINT>(id));
  int whole_width = -1;
  SendMessageW(bar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&whole_width));
  // Its web link is reached with Tab and opened with Enter, like a click.
  MakeKeyboardLink(bar_, false);
  // Installed last, so it paints before the link's subclass sees anything.
  SetWindowSubclass(bar_, Procedure, kPaintSubclass, reinterpret_cast<DWORD_PTR>(this));
  return bar_;
}

void StatusBarControl::SetParts(const int (&edges)[2], int dpi) {
  int scaled[2] = {ScaleForDpi(edges[0], dpi), ScaleForDpi(edges[1], dpi)};
  SendMessageW(bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(scaled));
  SendMessageW(bar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(W(link_text_)));
  Show();
}

void StatusBarControl::SetLinkText(TextView text) {
  link_text_ = Text(text);
  if (bar_ && SendMessageW(bar_, SB_GETPARTS, 0, 0) > 1)
    SendMessageW(bar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(W(link_text_)));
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
  Show();
  InvalidateRect(bar_, nullptr, TRUE);
}

void StatusBarControl::Show() {
  shown_ = counts_;
  if (!message_.empty()) {
    if (!shown_.empty()) shown_ += u"  ";
    shown_ += message_;
  }
  if (bar_) SendMessageW(bar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(W(shown_)));
}

LRESULT CALLBACK StatusBarControl::Procedure(HWND bar, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                             DWORD_PTR self_data) {
  const auto* self = reinterpret_cast<const StatusBarControl*>(self_data);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_PRINTCLIENT:
      self->Paint(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_PAINT: {
      if (wparam) {
        self->Paint(reinterpret_cast<HDC>(wparam));
        return 0;
      }
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(bar, &paint);
      RECT client{};
      GetClientRect(bar, &client);
      // Into memory first: the link is painted over the system's text.
      HDC memory = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
      if (memory && bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        self->Paint(memory);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
      } else {
        self->Paint(dc);
      }
      if (bitmap) DeleteObject(bitmap);
      if (memory) DeleteDC(memory);
      EndPaint(bar, &paint);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(bar, nullptr, FALSE);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(bar, Procedure, kPaintSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(bar, message, wparam, lparam);
}

void StatusBarControl::Paint(HDC dc) const {
  const StatusBarLook look = look_source_ ? look_source_(look_owner_) : StatusBarLook{};
  RECT client{};
  GetClientRect(bar_, &client);
  HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(bar_, WM_GETFONT, 0, 0)));
  if (dark_ && look.Scheme && look.Face) {
    PaintDark(dc, look, client);
  } else {
    // The system's drawing, then the link over its plain text.
    DefSubclassProc(bar_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    DefSubclassProc(bar_, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  }
  if (SendMessageW(bar_, SB_GETPARTS, 0, 0) > 1) PaintLink(dc, look, PartRect(bar_, 1));
  SelectObject(dc, font);
}

void StatusBarControl::PaintDark(HDC dc, const StatusBarLook& look, const RECT& client) const {
  const ColourScheme& scheme = *look.Scheme;
  FillRect(dc, &client, look.Face);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, scheme.FaceText);
  RECT part = PartRect(bar_, 0);
  RECT text = part;
  text.left += ScaleForDpi(kTextMargin, look.Dpi);
  DrawTextW(dc, W(shown_), -1, &text, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // A quiet line between the parts, and the grip dots in the same colour.
  const COLORREF line = Blend(scheme.Face, scheme.FaceText, 1, 4);
  const int inset = ScaleForDpi(3, look.Dpi);
  RECT separator{part.right - 1, part.top + inset, part.right, part.bottom - inset};
  FillSolid(dc, separator, line);
  const LONG_PTR style = GetWindowLongPtrW(bar_, GWL_STYLE);
  if ((style & SBARS_SIZEGRIP) && !IsZoomed(GetParent(bar_))) {
    const int dot = std::max(1, ScaleForDpi(2, look.Dpi));
    const int step = dot * 2;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column <= row; ++column) {
        const int x = client.right - step * (column + 1);
        const int y = client.bottom - step * (3 - row);
        RECT square{x, y, x + dot, y + dot};
        FillSolid(dc, square, line);
      }
    }
  }
}

void StatusBarControl::PaintLink(HDC dc, const StatusBarLook& look, RECT part) const {
  if (IsRectEmpty(&part)) return;
  RECT client{};
  GetClientRect(bar_, &client);
  part.right = std::min(part.right, client.right);
  HGDIOBJ previous = look.LinkFont ? SelectObject(dc, look.LinkFont) : nullptr;
  const int margin = ScaleForDpi(kLinkMargin, look.Dpi);
  SIZE extent{};
  GetTextExtentPoint32W(dc, W(link_text_), static_cast<int>(link_text_.size()), &extent);
  if (!dark_) {
    // Over the system's text only, in the colour the system filled the part with.
    const int edge = std::max(1, ScaleForDpi(2, look.Dpi));
    const COLORREF back = GetPixel(dc, part.left + edge, part.top + edge);
    RECT cover{part.left + edge, part.top + edge, std::min<LONG>(part.right - edge, part.left + margin + extent.cx + edge),
               part.bottom - edge};
    if (back != CLR_INVALID && cover.right > cover.left) FillSolid(dc, cover, back);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.Scheme ? look.Scheme->Link : GetSysColor(COLOR_HOTLIGHT));
  RECT text = part;
  text.left += margin;
  DrawTextW(dc, W(link_text_), -1, &text, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (previous) SelectObject(dc, previous);
  if (GetFocus() == bar_) {
    RECT focus = part;
    InflateRect(&focus, -1, -1);
    SetTextColor(dc, dark_ && look.Scheme ? look.Scheme->FaceText : GetSysColor(COLOR_BTNTEXT));
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace ohm
