// The one modeless Find dialog of the program, over the list on show.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "itemlist/item_list.h"

namespace ohm {

// The open Find dialog, or null; the message loop gives it its keys first.
HWND FindDialogHandle();
// Opens the dialog for the list with its last search text, searching down;
// one open already comes forward with its text focused. False when it
// cannot be created.
bool OpenFind(ItemList& list, HWND owner);
// The dialog's request as the list searches with it.
FindRequest FindRequestFrom(const FINDREPLACEW& request);
// When the dialog reports that it closes.
void ForgetFindDialog();

}  // namespace ohm
