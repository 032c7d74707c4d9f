/*
 * Opens the common Find dialog and translates its requests into FindRequest. The dialog is
 * modeless and works on the static request and text buffer after OpenFind has returned, so one
 * handle guards them: a second OpenFind is refused until ForgetFindDialog clears it.
 */
#include "itemlist/find_dialog_win32.h"

#include <commdlg.h>

#include <algorithm>
#include <array>

namespace ohm {

namespace {
HWND g_find_dialog = nullptr;
// The dialog keeps pointers to these while it lives.
FINDREPLACEW g_request{};
// One more than the longest search text, for the terminating null.
std::array<wchar_t, FindRequest::kMaxTextChars + 1> g_text{};
}  // namespace

HWND FindDialogHandle() { return g_find_dialog; }

void ForgetFindDialog() { g_find_dialog = nullptr; }

bool OpenFind(ItemList& list, HWND owner) {
  // Going on would overwrite the buffers that the open dialog is using.
  if (g_find_dialog) return false;
  const Text& last = list.Find().SearchText;
  const std::size_t n = std::min(last.size(), FindRequest::kMaxTextChars);
  std::copy_n(last.data(), n, g_text.data());
  g_text[n] = L'\0';
  g_request = FINDREPLACEW{};
  g_request.lStructSize = sizeof(g_request);
  g_request.hwndOwner = owner;
  g_request.hInstance = GetModuleHandleW(nullptr);
  g_request.Flags = FR_DOWN;
  g_request.lpstrFindWhat = g_text.data();
  // The size includes the null: 256 for a text of up to 255 characters.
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
