#include "itemlist/list_view_model.h"

#include <algorithm>

namespace ohm {

bool ListViewModel::InsertColumn(int index, int width, TextView title) {
  if (index < 0) return false;
  index = std::min(index, ColumnCount());
  columns_.insert(columns_.begin() + index, Column{Text(title), width, -1});
  // Existing columns at or after the index move one up; the new one shows at its index.
  for (int& c : order_) {
    if (c >= index) ++c;
  }
  // With order_ {1, 0} and a new column at index 1, the loop above makes {2, 0} and this step {2,
  // 1, 0}. Renumbering has to come first, or the new entry would be raised too.
  order_.insert(order_.begin() + std::min<std::size_t>(static_cast<std::size_t>(index), order_.size()), index);
  // Cells are stored by column index, not by display place, so they shift with the columns and
  // stay under their titles.
  for (Row& row : rows_) {
    if (static_cast<std::size_t>(index) <= row.Cells.size())
      row.Cells.insert(row.Cells.begin() + index, Text());
  }
  return true;
}

bool ListViewModel::GetColumn(int index, int& width, int& order) {
  if (!ValidColumn(index)) return false;
  width = columns_[static_cast<std::size_t>(index)].Width;
  // The display place is where the index stands in order_: with {2, 0, 1}, column 0 shows at place
  // 1.
  order = static_cast<int>(std::find(order_.begin(), order_.end(), index) - order_.begin());
  return true;
}

void ListViewModel::SetColumn(int index, const int* width, int order) {
  if (!ValidColumn(index)) return;
  if (width) columns_[static_cast<std::size_t>(index)].Width = *width;
  // Like the header control: the column moves to that place, the others close up.
  order = std::clamp(order, 0, ColumnCount() - 1);
  // Moving column 0 to place 2 turns {0, 1, 2} into {1, 2} and then {1, 2, 0}. The place counts
  // after the removal, so the last one is ColumnCount() - 1.
  order_.erase(std::find(order_.begin(), order_.end(), index));
  order_.insert(order_.begin() + order, index);
}

void ListViewModel::AutoSizeColumn(int index) {
  if (!ValidColumn(index)) return;
  // Only cells are measured, not the title: ten characters give 10 * 8 + 12 = 92, and a list
  // without rows gives 12.
  std::size_t longest = 0;
  for (const Row& row : rows_) {
    if (static_cast<std::size_t>(index) < row.Cells.size())
      longest = std::max(longest, row.Cells[static_cast<std::size_t>(index)].size());
  }
  // About the width of the widest cell in an 8-pixel font, with the margins.
  columns_[static_cast<std::size_t>(index)].Width = static_cast<int>(longest) * 8 + 12;
}

// As the widest cell above: every character 8 pixels wide.
int ListViewModel::TextWidth(TextView text) { return static_cast<int>(text.size()) * 8; }

void ListViewModel::SetHeaderImage(int index, int image) {
  if (ValidColumn(index)) columns_[static_cast<std::size_t>(index)].Image = image;
}

int ListViewModel::HeaderImage(int index) const {
  return ValidColumn(index) ? columns_[static_cast<std::size_t>(index)].Image : -1;
}

int ListViewModel::InsertRow(int position, const char16_t* text, int image, std::intptr_t param,
                             int indent, int overlay) {
  Row row;
  // One cell exists even before there are columns, because the row's text goes into cell 0.
  row.Cells.resize(std::max<std::size_t>(columns_.size(), 1));
  row.Cells[0] = text ? text : u"";
  row.Image = image;
  row.Indent = indent;
  row.Param = param;
  // The overlay index sits in bits 8 and 9 of the state: overlay 2 is stored as 0x200. A negative
  // overlay leaves the state at 0.
  if (overlay >= 0) row.State = (static_cast<std::uint32_t>(overlay) << 8) & 0x300;
  // lv::kAppend comes down to RowCount() here, so callers need the returned position to address
  // the new row.
  position = std::clamp(position, 0, RowCount());
  rows_.insert(rows_.begin() + position, std::move(row));
  ++row_inserts_;
  return position;
}

bool ListViewModel::DeleteRow(int row) {
  if (!ValidRow(row)) return false;
  rows_.erase(rows_.begin() + row);
  ++row_deletes_;
  return true;
}

std::size_t ListViewModel::GetCellText(int row, int column, std::span<char16_t> buffer) {
  if (buffer.empty()) return 0;
  buffer[0] = u'\0';
  if (!ValidRow(row) || column < 0) return 0;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= r.Cells.size()) return 0;
  const Text& cell = r.Cells[static_cast<std::size_t>(column)];
  // One place is kept for the terminator: a six-character cell in a buffer of four yields three
  // characters and returns 3.
  std::size_t n = std::min(cell.size(), buffer.size() - 1);
  std::copy_n(cell.data(), n, buffer.data());
  buffer[n] = u'\0';
  return n;
}

void ListViewModel::SetCellText(int row, int column, const char16_t* text) {
  if (!ValidRow(row) || !ValidColumn(column)) return;
  Row& r = rows_[static_cast<std::size_t>(row)];
  if (r.Cells.size() <= static_cast<std::size_t>(column)) r.Cells.resize(columns_.size());
  r.Cells[static_cast<std::size_t>(column)] = text ? text : u"";
  ++cell_writes_;
}

bool ListViewModel::GetRowParam(int row, std::intptr_t& param) {
  if (!ValidRow(row)) return false;
  param = rows_[static_cast<std::size_t>(row)].Param;
  return true;
}

bool ListViewModel::GetRowImage(int row, int& image, int& overlay) {
  if (!ValidRow(row)) return false;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  image = r.Image;
  overlay = static_cast<int>((r.State & lv::kOverlayMask) >> 8);
  return true;
}

void ListViewModel::SetRowImage(int row, int image, int overlay) {
  if (!ValidRow(row)) return;
  Row& r = rows_[static_cast<std::size_t>(row)];
  r.Image = image;
  // The old overlay bits are cleared first: state 0x202 with overlay 1 becomes 0x102, where a
  // plain OR would give 0x302, overlay 3.
  if (overlay >= 0) r.State = (r.State & ~0x300u) | ((static_cast<std::uint32_t>(overlay) << 8) & 0x300);
}

std::uint32_t ListViewModel::GetRowState(int row, std::uint32_t mask) {
  return ValidRow(row) ? rows_[static_cast<std::size_t>(row)].State & mask : 0;
}

void ListViewModel::SetRowState(int row, std::uint32_t state, std::uint32_t mask) {
  // Only bits in the mask change: a state of 0x3 with state 0 and mask 0x2 becomes 0x1.
  auto apply = [&](Row& r) { r.State = (r.State & ~mask) | (state & mask); };
  if (row == -1) {
    for (Row& r : rows_) apply(r);
    return;
  }
  if (!ValidRow(row)) return;
  // One row at most has the focus.
  if (mask & state & lv::kFocused) {
    for (Row& r : rows_) r.State &= ~lv::kFocused;
  }
  apply(rows_[static_cast<std::size_t>(row)]);
}

int ListViewModel::SelectedCount() {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                        [](const Row& r) { return (r.State & lv::kSelected) != 0; }));
}

int ListViewModel::NextRow(int start, std::uint32_t state) {
  // A start of -1 begins at row 0. All the asked bits must be set, so a state of 0 matches the
  // very next row.
  for (int row = std::max(start + 1, 0); row < RowCount(); ++row) {
    if ((rows_[static_cast<std::size_t>(row)].State & state) == state) return row;
  }
  return -1;
}

void ListViewModel::Sort(RowComparator comparator, void* context) {
  // Stable, so rows that compare equal keep their order. Whole rows move, taking their cells and
  // states along.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
    return comparator(a.Param, b.Param, context) < 0;
  });
}

}  // namespace ohm
