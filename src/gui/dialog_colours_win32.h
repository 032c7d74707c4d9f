// Dialogs in the main window's colours. The scheme is process-wide: a dialog
// or message box opened anywhere (a command, the crash guard, a box with no
// owner) has no window to ask, and the program draws in one scheme at a time.
// The main window's ThemeApplier sets it whenever it chooses anew.
#pragma once

#include <windows.h>

#include "core/colour_scheme.h"

namespace ohm {

void SetProgramScheme(const ColourScheme& scheme);
const ColourScheme& ProgramScheme();
// Only dark paints: light and high contrast leave every colour to the system.
bool ProgramDark();

// After WM_INITDIALOG: the dark title bar and the controls' dark styles.
void ColourDialog(HWND dialog);
// Dark styles for one control by its class; light ones again with dark false.
void ColourControl(HWND control, bool dark);
// A list view's background, the background behind its texts, and its text colour.
void SetListViewColours(HWND view, ColorRef back, ColorRef text);
// A tooltip window in the scheme: its theme and, where themes are off, its colours.
void ColourTooltip(HWND tooltip, bool dark);
// WM_CTLCOLORDLG ... WM_CTLCOLORSTATIC: sets the DC's colours and gives the
// brush while dark; null for other messages and in the other schemes.
HBRUSH DialogControlColours(UINT message, HDC dc);
// What a dialog procedure does with the messages by which it takes the
// scheme: WM_CTLCOLOR* and its push buttons' NM_CUSTOMDRAW (painted here
// while dark: unthemed, as under Wine, a button keeps the light face). True
// when answered, with what the procedure returns (a NM_CUSTOMDRAW answer is
// in DWLP_MSGRESULT).
bool DialogColourMessage(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& result);

}  // namespace ohm
