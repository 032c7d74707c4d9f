/*
 * Subclasses a control so that it acts as a link for the keyboard. MakeKeyboardLink adds the tab
 * stop and installs LinkProcedure, which claims the opening keys, turns them into a command for
 * the parent and passes other messages on.
 */
#include "gui/keyboard_link_win32.h"

#include <commctrl.h>

namespace ohm {

namespace {

constexpr UINT_PTR kLinkSubclass = 0x4C4B;  // any id of our own

bool IsOpenKey(WPARAM key) { return key == VK_RETURN || key == VK_SPACE; }

LRESULT CALLBACK LinkProcedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                               DWORD_PTR draw_focus) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter would otherwise go to the dialog's default button.
      const auto* key = reinterpret_cast<const MSG*>(lparam);
      const LRESULT code = DefSubclassProc(control, message, wparam, lparam);
      // Claims only the opening keys, so Tab and the arrows still move through the dialog.
      if (key && key->message == WM_KEYDOWN && IsOpenKey(key->wParam)) return code | DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      if (!IsOpenKey(wparam)) break;
      SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), 0),
                   reinterpret_cast<LPARAM>(control));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus rectangle is drawn while painting, so a focus change must force a repaint.
      InvalidateRect(control, nullptr, TRUE);
      break;
    case WM_PAINT: {
      // The control paints first, or it would cover the rectangle.
      const LRESULT result = DefSubclassProc(control, message, wparam, lparam);
      if (draw_focus && GetFocus() == control) {
        RECT client{};
        GetClientRect(control, &client);
        HDC dc = GetDC(control);
        DrawFocusRect(dc, &client);
        ReleaseDC(control, dc);
      }
      return result;
    }
    case WM_NCDESTROY:
      // A subclass must be removed before its window is gone.
      RemoveWindowSubclass(control, LinkProcedure, kLinkSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

}  // namespace

bool MakeKeyboardLink(HWND control, bool draw_focus) {
  if (!control) return false;
  SetWindowLongW(control, GWL_STYLE, GetWindowLongW(control, GWL_STYLE) | WS_TABSTOP);
  return SetWindowSubclass(control, LinkProcedure, kLinkSubclass, draw_focus ? 1 : 0) != FALSE;
}

}  // namespace ohm
