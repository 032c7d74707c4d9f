/*
 * Walks a menu depth first and hands each item that has a text, with its key, to a visitor.
 * WalkMenuTexts holds the counter of nested popups and WalkLevel passes it down by reference, so
 * their numbers run through the whole menu instead of starting again in each submenu. Label and
 * Tail are views into a buffer of the loop, so a visitor must copy what it wants to keep.
 */
#include "lang/menu_walk_win32.h"

namespace ohm {

namespace {

constexpr std::int32_t kTopPopupKeys = 70001;
constexpr std::int32_t kNestedPopupKeys = 71000;

void WalkLevel(HMENU menu, bool top, int& nested_popups, MenuItemVisitor visit, void* context) {
  const int count = GetMenuItemCount(menu);
  for (int p = 0; p < count; ++p) {
    wchar_t text[kResourceChars];
    // Emptied first, so that an item for which no text is stored counts as one without text.
    text[0] = L'\0';
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
    info.dwTypeData = text;
    info.cch = kResourceChars;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(p), TRUE, &info)) continue;
    const bool has_text = (info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) == 0 && text[0] != L'\0';
    if (has_text) {
      const TextView whole(U(text));
      const std::size_t tab = whole.find(u'\t');
      // "Open\tCtrl+O" gives the label "Open" and a tail that starts with the tab; without a tab
      // the label is the whole text.
      MenuItemText item{menu, static_cast<UINT>(p), 0, whole.substr(0, tab),
                        tab == TextView::npos ? TextView() : whole.substr(tab)};
      if (info.hSubMenu == nullptr) {
        item.Key = static_cast<std::int32_t>(info.wID);
      } else if (top) {
        item.Key = kTopPopupKeys + p;
      } else {
        // Counted up before use, and only for popups with a text: the first gets 71001, the second
        // 71002.
        item.Key = kNestedPopupKeys + ++nested_popups;
      }
      visit(item, context);
    }
    // Outside the text check, so the items below a popup without text are still visited.
    if (info.hSubMenu != nullptr) WalkLevel(info.hSubMenu, false, nested_popups, visit, context);
  }
}

}  // namespace

void WalkMenuTexts(HMENU menu, MenuItemVisitor visit, void* context) {
  int nested_popups = 0;
  WalkLevel(menu, true, nested_popups, visit, context);
}

}  // namespace ohm
