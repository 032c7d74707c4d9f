// The column settings dialog: which columns of a list are visible, in which
// order, and how wide.
#pragma once

#include <windows.h>

#include "itemlist/item_list.h"

namespace ohm {

// Lets the user edit the columns of the list's control; on OK they go to the
// control, on Cancel it keeps its own. The control has the focus afterwards.
// A list without a list-view control (the export road) is left alone.
void ChooseColumns(ItemList& list, HWND owner);

}  // namespace ohm
