/*
 * Opens a popup menu through the system, or passes the same request to a hook while one is set.
 */
#include "gui/popup_menu_win32.h"

namespace ohm {

namespace {
PopupMenuHook popup_menu_hook = nullptr;
}  // namespace

void SetPopupMenuHook(PopupMenuHook hook) { popup_menu_hook = hook; }

BOOL TrackPopup(HMENU menu, UINT flags, POINT at, HWND owner) {
  if (popup_menu_hook) return popup_menu_hook(menu, flags, at, owner);
  return TrackPopupMenu(menu, flags, at.x, at.y, 0, owner, nullptr);
}

}  // namespace ohm
