/*
 * Puts dialogs and their controls into the program's dark colours and leaves the other modes to
 * the system. One process-wide scheme feeds the code, so it has to be set before a dialog is
 * coloured. A dialog is then served in two ways. A pass over its child windows gives the known
 * control classes a dark theme, and its procedure hands over its messages, which are answered with
 * cached brushes for WM_CTLCOLOR* or by painting buttons whole for NM_CUSTOMDRAW.
 */
#include "gui/dialog_colours_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "core/dpi_scale.h"

#include "gui/colour_mode_win32.h"
#include "gui/dpi_win32.h"
#include "gui/window_utils_win32.h"

namespace ohm {

namespace {

ColourScheme g_scheme;

// One brush per role, made again only when the role's colour changes (the
// dark colours are fixed, so in practice once per run).
HBRUSH BrushOf(ColorRef colour, HBRUSH& brush, ColorRef& made) {
  // The cache owns the brush: callers must not delete it, and a handle taken earlier is dead once
  // the colour changes. If CreateSolidBrush fails, brush stays null and the next call tries again.
  if (!brush || made != colour) {
    if (brush) DeleteObject(brush);
    brush = CreateSolidBrush(colour);
    made = colour;
  }
  return brush;
}

HBRUSH FaceBrush() {
  static HBRUSH brush = nullptr;
  static ColorRef made = 0;
  return BrushOf(g_scheme.Face, brush, made);
}

HBRUSH WindowBrush() {
  static HBRUSH brush = nullptr;
  static ColorRef made = 0;
  return BrushOf(g_scheme.Window, brush, made);
}

enum class ButtonKind { Other, Push, Check, Radio };

ButtonKind KindOf(HWND control) {
  wchar_t name[8] = {};
  GetClassNameW(control, name, 8);
  if (lstrcmpiW(name, L"Button") != 0) return ButtonKind::Other;
  // The types are numbers in the low bits, not flags, so they are compared whole after masking.
  // Group boxes and owner-drawn buttons fall to Other and are not painted here.
  switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return ButtonKind::Push;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return ButtonKind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return ButtonKind::Radio;
    default:
      return ButtonKind::Other;
  }
}

// A check box or radio button: a dark box or circle, its mark and its text.
// Themed, the text would be black; unthemed, the box white.
LRESULT DrawCheckButton(const NMCUSTOMDRAW& draw, bool radio) {
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  HWND button = draw.hdr.hwndFrom;
  HDC dc = draw.hdc;
  const bool disabled = draw.uItemState & CDIS_DISABLED;
  const LRESULT check = SendMessageW(button, BM_GETCHECK, 0, 0);
  const int dpi = WindowDpi(button);
  const int side = ScaleForDpi(13, dpi);
  FillSolid(dc, draw.rc, g_scheme.Face);
  const int top = (draw.rc.top + draw.rc.bottom - side) / 2;
  const RECT box{draw.rc.left, top, draw.rc.left + side, top + side};
  const COLORREF mark = disabled ? RGB(0x80, 0x80, 0x80) : g_scheme.Text;
  SetDCBrushColor(dc, (draw.uItemState & CDIS_HOT) ? RGB(0x38, 0x38, 0x38) : g_scheme.Window);
  SetDCPenColor(dc, disabled ? RGB(0x55, 0x55, 0x55) : RGB(0x9A, 0x9A, 0x9A));
  // The stock DC brush and pen take their colours from the DC, so nothing is created or deleted,
  // and the later SetDCBrushColor and SetDCPenColor calls recolour them while they stay selected.
  // The old objects are kept to be put back.
  HGDIOBJ brush = SelectObject(dc, GetStockObject(DC_BRUSH));
  HGDIOBJ pen = SelectObject(dc, GetStockObject(DC_PEN));
  if (radio) {
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
  } else {
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  SetDCBrushColor(dc, mark);
  SetDCPenColor(dc, mark);
  const int inset = side / 4;
  if (check == BST_CHECKED && radio) {
    Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
  } else if (check == BST_CHECKED) {
    // A tick of two strokes, thickened by drawing it twice.
    const int w = std::max(1, side / 8);
    // Runs w + 1 times, one pixel lower each time: a side of 13 gives two passes, 26 gives four.
    // With the box at 0,0 and a side of 13, the first pass goes from 2,5 through 5,8 to 10,2.
    for (int d = 0; d < w + 1; ++d) {
      const POINT tick[3] = {{box.left + inset - 1, top + side / 2 + d - 1},
                             {box.left + side / 2 - 1, box.bottom - inset - 1 + d - 1},
                             {box.right - inset, box.top + inset + d - 1}};
      Polyline(dc, tick, 3);
    }
  } else if (check == BST_INDETERMINATE) {
    const RECT square{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
    FillSolid(dc, square, mark);
  }
  SelectObject(dc, brush);
  SelectObject(dc, pen);

  wchar_t text[128] = {};
  GetWindowTextW(button, text, 128);
  RECT label = draw.rc;
  label.left = box.right + ScaleForDpi(4, dpi);
  HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
  SetTextColor(dc, mark);
  SetBkMode(dc, TRANSPARENT);
  // Windows can hide access-key underlines and focus marks until the keyboard is used, and the
  // control's UI state tells which. DT_HIDEPREFIX drops the underline but still swallows the
  // ampersand.
  const LRESULT ui = SendMessageW(button, WM_QUERYUISTATE, 0, 0);
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | ((ui & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0);
  DrawTextW(dc, text, -1, &label, format);
  if ((draw.uItemState & CDIS_FOCUS) && (ui & UISF_HIDEFOCUS) == 0) {
    // Measured with the format the text was drawn in, so the frame fits its width; the height goes
    // back to the full row because DT_CALCRECT changes it.
    RECT used = label;
    DrawTextW(dc, text, -1, &used, format | DT_CALCRECT);
    used.top = label.top;
    used.bottom = label.bottom;
    InflateRect(&used, 1, -1);
    DrawFocusRect(dc, &used);
  }
  SelectObject(dc, font);
  return CDRF_SKIPDEFAULT;
}

LRESULT DrawPushButton(const NMCUSTOMDRAW& draw) {
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  HWND button = draw.hdr.hwndFrom;
  HDC dc = draw.hdc;
  const UINT state = draw.uItemState;
  const bool disabled = state & CDIS_DISABLED;
  // Read at each paint because the dialog manager moves the default style from button to button as
  // the focus moves.
  const bool chosen = (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  // The first match wins: a pressed button under the mouse is both selected and hot and gets 0x55,
  // and a disabled one ignores both.
  const COLORREF fill = disabled ? RGB(0x33, 0x33, 0x33)
                        : (state & CDIS_SELECTED) ? RGB(0x55, 0x55, 0x55)
                        : (state & CDIS_HOT)      ? RGB(0x45, 0x45, 0x45)
                                                  : RGB(0x3A, 0x3A, 0x3A);
  // The default button is edged in the link colour, the others in grey.
  const COLORREF edge = disabled ? RGB(0x48, 0x48, 0x48) : chosen ? g_scheme.Link : RGB(0x6A, 0x6A, 0x6A);
  // RoundRect leaves the corners untouched, so the face has to lie under them first.
  FillSolid(dc, draw.rc, g_scheme.Face);
  SetDCBrushColor(dc, fill);
  SetDCPenColor(dc, edge);
  HGDIOBJ brush = SelectObject(dc, GetStockObject(DC_BRUSH));
  HGDIOBJ pen = SelectObject(dc, GetStockObject(DC_PEN));
  RoundRect(dc, draw.rc.left, draw.rc.top, draw.rc.right, draw.rc.bottom, 4, 4);
  SelectObject(dc, brush);
  SelectObject(dc, pen);

  wchar_t text[64] = {};
  GetWindowTextW(button, text, 64);
  HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
  SetTextColor(dc, disabled ? RGB(0x80, 0x80, 0x80) : g_scheme.Text);
  SetBkMode(dc, TRANSPARENT);
  RECT inside = draw.rc;
  const LRESULT ui = SendMessageW(button, WM_QUERYUISTATE, 0, 0);
  DrawTextW(dc, text, -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE | ((ui & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0));
  SelectObject(dc, font);
  if ((state & CDIS_FOCUS) && (ui & UISF_HIDEFOCUS) == 0) {
    InflateRect(&inside, -3, -3);
    DrawFocusRect(dc, &inside);
  }
  return CDRF_SKIPDEFAULT;
}

// EnumChildWindows also visits children of children, such as the edit field inside a combo box;
// returning TRUE keeps it going.
BOOL CALLBACK ColourChild(HWND child, LPARAM) {
  ColourControl(child, true);
  return TRUE;
}

}  // namespace

// Restyles and repaints nothing: brushes follow at their next request, while themes and list view
// colours stay until ColourControl runs again.
void SetProgramScheme(const ColourScheme& scheme) { g_scheme = scheme; }
const ColourScheme& ProgramScheme() { return g_scheme; }
bool ProgramDark() { return g_scheme.Mode == ColourMode::Dark; }

void ColourControl(HWND control, bool dark) {
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  if (lstrcmpiW(name, L"Button") == 0) {
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    // A themed group box draws its text black whatever the DC says: without
    // a theme it takes WM_CTLCOLORSTATIC's colours. Check boxes and radio
    // buttons are painted whole through NM_CUSTOMDRAW.
    SetControlTheme(control, dark ? (type == BS_GROUPBOX ? L"" : L"DarkMode_Explorer") : nullptr);
  } else if (lstrcmpiW(name, L"Edit") == 0 || lstrcmpiW(name, WC_COMBOBOXW) == 0) {
    SetControlTheme(control, dark ? L"DarkMode_CFD" : nullptr);
  } else if (lstrcmpiW(name, WC_LISTVIEWW) == 0) {
    SetControlTheme(control, dark ? L"DarkMode_Explorer" : nullptr);
    SetListViewColours(control, dark ? g_scheme.Window : GetSysColor(COLOR_WINDOW),
                       dark ? g_scheme.Text : GetSysColor(COLOR_WINDOWTEXT));
    // The tip is a popup, not a child of the list view, so ColourDialog's walk would not reach it.
    ColourTooltip(reinterpret_cast<HWND>(SendMessageW(control, LVM_GETTOOLTIPS, 0, 0)), dark);
  } else if (lstrcmpiW(name, L"ScrollBar") == 0) {
    SetControlTheme(control, dark ? L"DarkMode_Explorer" : nullptr);
  }
}

void SetListViewColours(HWND view, ColorRef back, ColorRef text) {
  SendMessageW(view, LVM_SETBKCOLOR, 0, back);
  SendMessageW(view, LVM_SETTEXTBKCOLOR, 0, back);
  SendMessageW(view, LVM_SETTEXTCOLOR, 0, text);
}

void ColourTooltip(HWND tooltip, bool dark) {
  if (!tooltip) return;
  SetControlTheme(tooltip, dark ? L"DarkMode_Explorer" : nullptr);
  // Used where no theme draws the tip (classic look, Wine).
  SendMessageW(tooltip, TTM_SETTIPBKCOLOR, dark ? g_scheme.Face : GetSysColor(COLOR_INFOBK), 0);
  SendMessageW(tooltip, TTM_SETTIPTEXTCOLOR, dark ? g_scheme.Text : GetSysColor(COLOR_INFOTEXT), 0);
}

void ColourDialog(HWND dialog) {
  if (!ProgramDark() || !dialog) return;
  SetDarkTitleBar(dialog, true);
  EnumChildWindows(dialog, ColourChild, 0);
}

HBRUSH DialogControlColours(UINT message, HDC dc) {
  // The seven WM_CTLCOLOR* messages are numbered in a row, so two comparisons cover them.
  // Read-only and disabled text boxes send WM_CTLCOLORSTATIC and therefore get the face colour.
  if (!ProgramDark() || message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC) return nullptr;
  // Text boxes and lists sit a shade darker than the face, as in Windows' dark dialogs.
  const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, g_scheme.Text);
  SetBkColor(dc, field ? g_scheme.Window : g_scheme.Face);
  return field ? WindowBrush() : FaceBrush();
}

bool DialogColourMessage(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& result) {
  if (!ProgramDark()) return false;
  if (message == WM_NOTIFY) {
    const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(lparam);
    // A WM_NOTIFY structure starts with an NMHDR, so nothing but hdr may be read until the code
    // shows that a custom-draw structure follows.
    if (!draw || draw->hdr.code != NM_CUSTOMDRAW) return false;
    const ButtonKind kind = KindOf(draw->hdr.hwndFrom);
    if (kind == ButtonKind::Other) return false;
    // A dialog procedure's return value merely says that WM_NOTIFY was handled; the control gets
    // its answer from DWLP_MSGRESULT, so that is set before TRUE goes back.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT,
                      kind == ButtonKind::Push ? DrawPushButton(*draw)
                                               : DrawCheckButton(*draw, kind == ButtonKind::Radio));
    result = TRUE;
    return true;
  }
  // wparam is a DC for the WM_CTLCOLOR* messages; for others the cast value goes unused, as the
  // range test comes first. Here the procedure returns the brush itself, without DWLP_MSGRESULT.
  HBRUSH brush = DialogControlColours(message, reinterpret_cast<HDC>(wparam));
  result = reinterpret_cast<INT_PTR>(brush);
  return brush != nullptr;
}

}  // namespace ohm
