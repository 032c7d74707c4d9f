// A message box of the program's own, drawn in its colours: the system's
// box stays light whatever the program chooses. It answers as MessageBoxW.
#pragma once

#include <windows.h>

namespace ohm {

// The id of the box's text, for tests (the system's box has another).
inline constexpr int kOwnMessageBoxTextId = 100;

// MB_OK and MB_YESNO, with any of the four icons and MB_DEFBUTTON2: IDOK,
// IDYES or IDNO; Escape and the close button answer IDOK or IDNO. 0 for
// other types or when the box cannot be made: the caller falls back.
int ShowOwnMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

}  // namespace ohm
