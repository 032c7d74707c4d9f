// Hands a list view's custom-draw notification to its ItemList.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "itemlist/item_list.h"

namespace ohm {

// The answer for the notification; the colours the list chose are written back.
LRESULT ForwardCustomDraw(ItemList& list, NMLVCUSTOMDRAW& draw);

}  // namespace ohm
