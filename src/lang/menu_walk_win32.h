// The walk over a menu's items that numbers them as the language file does.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/text.h"

namespace ohm {

struct MenuItemText {
  HMENU Menu;         // the menu that holds the item
  UINT Position;      // its position there
  std::int32_t Key;   // command id, or the number of a popup
  TextView Label;     // the text before the first tab
  TextView Tail;      // from the first tab on: the shortcut text
};

using MenuItemVisitor = void (*)(const MenuItemText& item, void* context);

// Visits every item with a text, a popup before the items of its submenu.
// Popups of the top level are 70001 + position, those below 71001 upward in
// walk order; separators count as positions and take no key.
void WalkMenuTexts(HMENU menu, MenuItemVisitor visit, void* context);

}  // namespace ohm
