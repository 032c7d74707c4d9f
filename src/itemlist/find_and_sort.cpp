// The Find over a list's rows and the multi-key sort of the command-line export.
#include <algorithm>

#include "core/text_utils.h"
#include "itemlist/item_list.h"

namespace ohm {

// True at the first searchable column that matches. WholeWord compares the complete cell, so
// "disk" does not match "disk 1".
bool ItemList::ItemMatchesFind(const ListItem& item, const FindRequest& request) {
  const TextView wanted = request.SearchText;
  std::span<char16_t> buffer = WorkBuffer(0);
  for (int column = 0; column < ColumnCount(); ++column) {
    if (!IsColumnSearchable(column)) continue;
    const TextView cell = item.GetText(column, buffer);
    bool match;
    if (request.WholeWord) {
      match = request.MatchCase ? cell == wanted : EqualsNoCase(cell, wanted);
    } else {
      // The search gives a position, so 0 is a match at the start of the cell.
      match = (request.MatchCase ? FindSubstring(cell, wanted) : FindSubstringNoCase(cell, wanted)) >= 0;
    }
    if (match) return true;
  }
  return false;
}

bool ItemList::FindNext(const FindRequest& request) {
  ListViewPort* control = Control();
  const int rows = RowCount();
  if (!control || rows == 0) return false;
  const int selected = control->NextRow(-1, lv::kSelected);
  // Starts beside the selected row, or at row 0 in either direction when nothing is selected.
  int row = selected < 0 ? 0 : (request.Down ? selected + 1 : selected - 1);
  // Ends at the second wrap, so every row is tested, the selected one last or again. With row 4 of
  // 0 to 4 selected and searching down, row 5 wraps to 0, rows 0 to 4 are tested, and the next
  // wrap stops.
  for (int wraps = 0; wraps < 2;) {
    if (row >= rows) {
      row = 0;
      ++wraps;
      continue;
    }
    if (row < 0) {
      row = rows - 1;
      ++wraps;
      continue;
    }
    const ListItem* item = ItemAtRow(row);
    if (item && ItemMatchesFind(*item, request)) {
      control->SetRowState(-1, 0, lv::kSelected);
      control->EnsureVisible(row);
      control->SetRowState(row, lv::kFocused | lv::kSelected, lv::kFocused | lv::kSelected);
      return true;
    }
    row += request.Down ? 1 : -1;
  }
  return false;
}

void ItemList::AddSortKey(TextView text, bool descending) {
  BuildVisibleColumns();
  int column = -1;
  // One or two characters starting with a digit are a position among the visible columns, counted
  // from 0. If columns 0, 2 and 5 are visible, "1" gives column 2; a position out of range gives
  // column 0.
  if (!text.empty() && text[0] >= u'0' && text[0] <= u'9' && text.size() < 3) {
    int n = static_cast<int>(ParseLeadingInt(text));
    auto visible = VisibleColumns();
    column = (n >= 0 && n < static_cast<int>(visible.size())) ? visible[static_cast<std::size_t>(n)] : 0;
  } else {
    // Equal titles first, then titles that contain the text; the last match wins.
    for (int c = 0; c < ColumnCount(); ++c) {
      if (EqualsNoCase(Column(c).Title, text) || EqualsNoCase(Column(c).UntranslatedTitle, text)) column = c;
    }
    if (column < 0) {
      for (int c = 0; c < ColumnCount(); ++c) {
        if (FindSubstringNoCase(Column(c).Title, text) >= 0 ||
            FindSubstringNoCase(Column(c).UntranslatedTitle, text) >= 0)
          column = c;
      }
    }
    if (column < 0) column = 0;
  }
  // Keys beyond the 32nd are dropped.
  if (sort_key_count_ >= kMaxSortKeys) return;
  // Column 3 descending becomes 0x1003.
  sort_keys_[static_cast<std::size_t>(sort_key_count_++)] =
      static_cast<SortCode>(column) | (descending ? kSortDescending : 0);
}

void ItemList::SortItemsByKeys() {
  // Without keys the current sort code becomes the first key, and it stays in the table.
  if (sort_key_count_ == 0) sort_keys_[static_cast<std::size_t>(sort_key_count_++)] = current_sort_;
  ItemStorage().Sort(
      [](const ListItem& a, const ListItem& b, void* context) {
        auto* list = static_cast<ItemList*>(context);
        for (SortCode key : list->SortKeys()) {
          int r = list->CompareUnder(key, a, b);
          if (r != 0) return r < 0;
        }
        // Items equal under every key must not count as less, or the ordering would be
        // inconsistent.
        return false;
      },
      this);
}

}  // namespace ohm
