/*
 * Subclasses a toolbar so that its hot item doubles as the keyboard cursor. The toolbar itself
 * keeps the position: the handlers ask for the hot item anew and move it through NextReachable,
 * which passes over what cannot be pressed. Gaining the focus picks a button, painting rings it
 * and losing the focus clears it. Messages not answered outright go on to DefSubclassProc.
 */
#include "gui/toolbar_keys_win32.h"

#include <commctrl.h>

namespace ohm {

namespace {

constexpr UINT_PTR kKeysSubclass = 0x544B;  // any id of our own

bool IsPressKey(WPARAM key) { return key == VK_RETURN || key == VK_SPACE; }

// A button the keyboard may stop on: no separator, enabled, shown.
bool Reachable(HWND toolbar, int index) {
  TBBUTTON button{};
  if (!SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return false;
  return !(button.fsStyle & TBSTYLE_SEP) && (button.fsState & TBSTATE_ENABLED) && !(button.fsState & TBSTATE_HIDDEN);
}

// The next reachable button from `from` in steps of `step`, round the ends; -1 when none is.
int NextReachable(HWND toolbar, int from, int step) {
  const auto count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  int index = from;
  for (int tried = 0; tried < count; ++tried) {
    // Adding count is needed because % keeps the sign: with 5 buttons, stepping -1 from 0 gives
    // -1, then 4. A `from` of -1 or count lies just outside the row, so one step inward lands on
    // the first or last button. A valid `from` is itself tried last.
    index = ((index + step) % count + count) % count;
    if (Reachable(toolbar, index)) return index;
  }
  return -1;
}

void SetHot(HWND toolbar, int index) { SendMessageW(toolbar, TB_SETHOTITEM, static_cast<WPARAM>(index), 0); }

LRESULT CALLBACK KeysProcedure(HWND toolbar, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_GETDLGCODE: {
      const auto* key = reinterpret_cast<const MSG*>(lparam);
      // The toolbar's own answer is kept and the arrows added, or a dialog would use them to move
      // the focus away.
      LRESULT code = DefSubclassProc(toolbar, message, wparam, lparam) | DLGC_WANTARROWS;
      // Enter would otherwise go to the window's default command.
      if (key && key->message == WM_KEYDOWN && IsPressKey(key->wParam)) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFOCUS: {
      const LRESULT result = DefSubclassProc(toolbar, message, wparam, lparam);
      const auto hot = static_cast<int>(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0));
      // A button that is already hot stays so if it can be pressed. When none is reachable, -1 is
      // passed on and nothing is hot.
      if (hot < 0 || !Reachable(toolbar, hot)) SetHot(toolbar, NextReachable(toolbar, -1, 1));
      InvalidateRect(toolbar, nullptr, TRUE);
      return result;
    }
    case WM_KILLFOCUS:
      SetHot(toolbar, -1);
      InvalidateRect(toolbar, nullptr, TRUE);
      break;
    case WM_PAINT: {
      // A hot button alone is faint in dark mode: the focus shows round it too.
      const LRESULT result = DefSubclassProc(toolbar, message, wparam, lparam);
      // The default painting has to be done by now, or it would cover the focus rectangle.
      const auto hot = static_cast<int>(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0));
      RECT button{};
      if (GetFocus() == toolbar && hot >= 0 &&
          SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(hot), reinterpret_cast<LPARAM>(&button))) {
        InflateRect(&button, -2, -2);
        HDC dc = GetDC(toolbar);
        DrawFocusRect(dc, &button);
        ReleaseDC(toolbar, dc);
      }
      return result;
    }
    case WM_KEYDOWN: {
      const auto hot = static_cast<int>(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0));
      const auto count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
      // -2 stands for "not a navigation key"; -1 means that no button is reachable, and the key is
      // consumed all the same.
      int next = -2;
      // With nothing hot, 0 replaces -1 so that Left begins at the last button: of 5, it tries 4
      // first, where -1 would give 3.
      if (wparam == VK_LEFT || wparam == VK_UP) next = NextReachable(toolbar, hot < 0 ? 0 : hot, -1);
      if (wparam == VK_RIGHT || wparam == VK_DOWN) next = NextReachable(toolbar, hot, 1);
      if (wparam == VK_HOME) next = NextReachable(toolbar, -1, 1);
      if (wparam == VK_END) next = NextReachable(toolbar, count, -1);
      if (next != -2) {
        if (next >= 0) SetHot(toolbar, next);
        InvalidateRect(toolbar, nullptr, TRUE);
        return 0;
      }
      if (IsPressKey(wparam)) {
        TBBUTTON button{};
        // Asked again here, since a button can be disabled or hidden after it became hot.
        if (hot >= 0 && Reachable(toolbar, hot) &&
            SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(hot), reinterpret_cast<LPARAM>(&button))) {
          SendMessageW(GetParent(toolbar), WM_COMMAND, MAKEWPARAM(button.idCommand, 0),
                       reinterpret_cast<LPARAM>(toolbar));
        }
        return 0;
      }
      break;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(toolbar, KeysProcedure, kKeysSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(toolbar, message, wparam, lparam);
}

}  // namespace

// False for a null handle or a failed subclassing. A repeated call adds no second handler, as
// procedure and id are the same.
bool MakeKeyboardToolbar(HWND toolbar) {
  return toolbar && SetWindowSubclass(toolbar, KeysProcedure, kKeysSubclass, 0) != FALSE;
}

}  // namespace ohm
