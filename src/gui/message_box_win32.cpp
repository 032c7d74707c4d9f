#include "gui/message_box_win32.h"

#include <algorithm>
#include <cstdint>

#include "core/dpi_scale.h"
#include "gui/dialog_colours_win32.h"
#include "gui/dialog_font_win32.h"
#include "gui/dpi_win32.h"
#include "gui/window_utils_win32.h"
#include "lang/load_text.h"

namespace ohm {

namespace {

struct BoxState {
  const wchar_t* Text;
  const wchar_t* Caption;
  UINT Type;
  HICON Icon = nullptr;
  int IconSize = 0;
  int Margin = 0;
};

bool YesNo(UINT type) { return (type & MB_TYPEMASK) == MB_YESNO; }

// Writes a DLGTEMPLATE with its items into words; the texts are set at
// WM_INITDIALOG, so every string here is empty and the sizes come later.
class TemplateWriter {
 public:
  explicit TemplateWriter(WORD* words) : at_(words) {}
  // In the template's font: points and a face, as the dialog manager reads them.
  void Dialog(DWORD style, WORD items, WORD points, const wchar_t* face) {
    Long(style);
    Long(0);
    Word(items);
    for (int i = 0; i < 4; ++i) Word(0);  // x, y, cx, cy
    Word(0);  // no menu
    Word(0);  // the dialog class
    Word(0);  // no title yet
    Word(points);
    for (const wchar_t* c = face; ; ++c) {
      Word(*c);
      if (!*c) break;
    }
  }
  void Item(DWORD style, WORD id, WORD atom) {
    while (reinterpret_cast<std::uintptr_t>(at_) & 3) Word(0);
    Long(style | WS_CHILD | WS_VISIBLE);
    Long(0);
    for (int i = 0; i < 4; ++i) Word(0);
    Word(id);
    Word(0xFFFF);
    Word(atom);
    Word(0);  // no title yet
    Word(0);  // no creation data
  }

 private:
  void Word(WORD w) { *at_++ = w; }
  void Long(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  WORD* at_;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

void LayOut(HWND dialog, BoxState& box) {
  const int dpi = WindowDpi(dialog);
  auto px = [dpi](int v) { return ScaleForDpi(v, dpi); };
  HWND label = GetDlgItem(dialog, kOwnMessageBoxTextId);
  RECT text{0, 0, px(380), 0};
  HDC dc = GetDC(label);
  // Measured in the font the text is drawn in.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  DrawTextW(dc, box.Text, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(label, dc);

  box.Margin = px(12);
  const UINT icon = box.Type & MB_ICONMASK;
  if (icon) {
    box.IconSize = px(32);
    // MB_ICONHAND ... MB_ICONASTERISK are IDI_HAND ... IDI_ASTERISK in order.
    box.Icon = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(32512 + (icon >> 4)), IMAGE_ICON,
                                             box.IconSize, box.IconSize, LR_SHARED));
    if (!box.Icon) box.IconSize = 0;
  }
  const int m = box.Margin;
  const int text_x = m + (box.IconSize ? box.IconSize + m : 0);
  const int content = std::max(box.IconSize, static_cast<int>(text.bottom));
  const int buttons = YesNo(box.Type) ? 2 : 1;
  const int button_w = px(75), button_h = px(23), button_gap = px(8);
  const int buttons_w = buttons * button_w + (buttons - 1) * button_gap;
  const int width = std::max({text_x + static_cast<int>(text.right) + m, buttons_w + 2 * m, px(180)});
  const int buttons_y = m + content + px(14);
  const int height = buttons_y + button_h + m;

  SetWindowPos(label, nullptr, text_x, m + (content - text.bottom) / 2, text.right, text.bottom, SWP_NOZORDER);
  const int ids[2] = {YesNo(box.Type) ? IDYES : IDOK, IDNO};
  for (int i = 0; i < buttons; ++i) {
    SetWindowPos(GetDlgItem(dialog, ids[i]), nullptr, width - m - buttons_w + i * (button_w + button_gap), buttons_y,
                 button_w, button_h, SWP_NOZORDER);
  }
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER | SWP_NOMOVE);
  CenterWindow(dialog);
}

INT_PTR CALLBACK BoxProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* box = reinterpret_cast<BoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<BoxState*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      SetWindowTextW(dialog, box->Caption);
      SetDlgItemTextW(dialog, kOwnMessageBoxTextId, box->Text);
      const bool yes_no = YesNo(box->Type);
      SetDlgItemTextW(dialog, yes_no ? IDYES : IDOK, W(LoadText(yes_no ? 1781 : 1780)));
      if (yes_no) SetDlgItemTextW(dialog, IDNO, W(LoadText(1782)));
      LayOut(dialog, *box);
      ColourDialog(dialog);
      const int first = yes_no && (box->Type & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : (yes_no ? IDYES : IDOK);
      SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(first), 0);
      SetFocus(GetDlgItem(dialog, first));
      MessageBeep(box->Type & MB_ICONMASK);
      return FALSE;
    }
    case WM_PAINT: {
      if (!box || !box->Icon) return FALSE;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      DrawIconEx(dc, box->Margin, box->Margin, box->Icon, box->IconSize, box->IconSize, 0, nullptr, DI_NORMAL);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    case WM_COMMAND: {
      const WORD id = LOWORD(wparam);
      if (HIWORD(wparam) > 1 || !box) return FALSE;
      if (id == IDOK || id == IDYES || id == IDNO) EndDialog(dialog, id);
      // Escape and the close button: the answer that changes nothing.
      if (id == IDCANCEL) EndDialog(dialog, YesNo(box->Type) ? IDNO : IDOK);
      return TRUE;
    }
    default: {
      INT_PTR coloured = 0;
      return DialogColourMessage(dialog, message, wparam, lparam, coloured) ? coloured : FALSE;
    }
  }
}

}  // namespace

int ShowOwnMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  const UINT kind = type & MB_TYPEMASK;
  if ((kind != MB_OK && kind != MB_YESNO) || !text || !caption) return 0;
  // The dialog (13 words and a face of up to LF_FACESIZE) and three items (14
  // at most each) with their empty strings.
  alignas(4) WORD words[13 + LF_FACESIZE + 3 * 14] = {};
  TemplateWriter writer(words);
  const bool yes_no = kind == MB_YESNO;
  // The system's message font, as every dialog of the program has it.
  LOGFONTW font{};
  int points = 0;
  if (!DialogMessageFont(owner ? WindowDpi(owner) : SystemDpi(), font, points)) {
    points = 8;
    lstrcpynW(font.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
  }
  writer.Dialog(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, yes_no ? 3 : 2,
                static_cast<WORD>(points), font.lfFaceName);
  writer.Item(SS_LEFT | SS_NOPREFIX, kOwnMessageBoxTextId, kStaticAtom);
  writer.Item(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, yes_no ? IDYES : IDOK, kButtonAtom);
  if (yes_no) writer.Item(BS_PUSHBUTTON | WS_TABSTOP, IDNO, kButtonAtom);
  BoxState box{text, caption, type};
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(words),
                                                 owner, BoxProcedure, reinterpret_cast<LPARAM>(&box));
  return answer > 0 ? static_cast<int>(answer) : 0;
}

}  // namespace ohm
