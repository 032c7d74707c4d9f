// Popup menus go through here, so that tests can see where and how they open
// without a modal menu loop.
#pragma once

#include <windows.h>

namespace ohm {

// TrackPopupMenu of the menu at the point (screen coordinates), owned by the window.
BOOL TrackPopup(HMENU menu, UINT flags, POINT at, HWND owner);

// Tests take the request instead of the menu; the result is the call's. Null restores the menu.
using PopupMenuHook = BOOL (*)(HMENU menu, UINT flags, POINT at, HWND owner);
void SetPopupMenuHook(PopupMenuHook hook);

}  // namespace ohm
