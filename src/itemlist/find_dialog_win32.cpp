#include "itemlist/find_dialog_win32.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <array>

#include "gui/dialog_colours_win32.h"

namespace ohm {

namespace {
HWND g_find_dialog = nullptr;
// The dialog keeps pointers to these while it lives.
FINDREPLACEW g_request{};
std::array<wchar_t, FindRequest::kMaxTextChars + 1> g_text{};
// The system's dialog, in the program's colours through its hook.
UINT_PTR CALLBACK FindHook(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    ColourDialog(dialog);
    return TRUE;
  }
  INT_PTR coloured = 0;
  return DialogColourMessage(dialog, message, wparam, lparam, coloured) ? static_cast<UINT_PTR>(coloured) : 0;
}
}  // namespace

HWND FindDialogHandle() { return g_find_dialog; }

void ForgetFindDialog() { g_find_dialog = nullptr; }

bool OpenFind(ItemList& list, HWND owner) {
  if (g_find_dialog) {
    // Asked again: the open one comes forward with its text ready to retype.
    SetActiveWindow(g_find_dialog);
    if (HWND text = GetDlgItem(g_find_dialog, edt1)) {
      SetFocus(text);
      SendMessageW(text, EM_SETSEL, 0, -1);
    }
    return true;
  }
  const Text& last = list.Find().SearchText;
  const std::size_t n = std::min(last.size(), FindRequest::kMaxTextChars);
  std::copy_n(last.data(), n, g_text.data());
  g_text[n] = L'\0';
  g_request = FINDREPLACEW{};
  g_request.lStructSize = sizeof(g_request);
  g_request.hwndOwner = owner;
  g_request.hInstance = GetModuleHandleW(nullptr);
  // The choices of the last search, if any, stay chosen.
  g_request.Flags = FR_DOWN | FR_ENABLEHOOK | (list.Find().MatchCase ? FR_MATCHCASE : 0) |
                    (list.Find().WholeWord ? FR_WHOLEWORD : 0);
  g_request.lpfnHook = FindHook;
  g_request.lpstrFindWhat = g_text.data();
  g_request.wFindWhatLen = static_cast<WORD>(g_text.size());
  g_find_dialog = FindTextW(&g_request);
  return g_find_dialog != nullptr;
}

FindRequest FindRequestFrom(const FINDREPLACEW& request) {
  FindRequest find;
  find.SearchText = request.lpstrFindWhat ? U(request.lpstrFindWhat) : u"";
  if (find.SearchText.size() > FindRequest::kMaxTextChars) find.SearchText.resize(FindRequest::kMaxTextChars);
  find.Down = (request.Flags & FR_DOWN) != 0;
  find.MatchCase = (request.Flags & FR_MATCHCASE) != 0;
  find.WholeWord = (request.Flags & FR_WHOLEWORD) != 0;
  return find;
}

}  // namespace ohm
