#include "itemlist/item_list.h"

#include <algorithm>

#include "itemlist/column_fit.h"
#include "itemlist/report_escape.h"
#include "lang/load_text.h"

namespace ohm {

// ---- ColumnLayout ----

void ColumnLayout::Reset(int count, ListViewPort* control) {
  entries_.assign(static_cast<std::size_t>(std::max(count, 0)), ColumnLayoutEntry{});
  for (int i = 0; i < count; ++i) entries_[static_cast<std::size_t>(i)].Position = static_cast<std::int16_t>(i);
  control_ = control;
  applied_ = false;
}

void ColumnLayout::Capture() {
  if (!control_) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // A column the control does not report stays at zero; beside the real leftmost column that
    // already makes the layout implausible.
    entries_[i] = ColumnLayoutEntry{0, 0};
    int width = 0;
    int order = 0;
    if (control_->GetColumn(static_cast<int>(i), width, order)) {
      entries_[i].Width = static_cast<std::int16_t>(width);
      entries_[i].Position = static_cast<std::int16_t>(order);
    }
  }
}

bool ColumnLayout::IsPlausible() const {
  // Only position 0 is checked for duplicates. Positions 0, 2, 2 pass, and Apply then skips place
  // 1 and gives place 2 to the first of the two columns.
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const ColumnLayoutEntry& e) { return e.Position == 0; }) < 2;
}

void ColumnLayout::Apply() {
  // A layout of zeros, for one, would stack every column at the left.
  if (!control_ || !IsPlausible()) return;
  const int count = Count();
  for (int p = 0; p < count; ++p) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [p](const ColumnLayoutEntry& e) { return e.Position == p; });
    if (it == entries_.end()) continue;
    int column = static_cast<int>(it - entries_.begin());
    int width = it->Width;
    control_->SetColumn(column, (width >= 0 && width < 2000) ? &width : nullptr, p);
  }
  applied_ = true;
}

// ---- ItemList ----

ItemList::~ItemList() = default;

void ItemList::ReleaseItems() { ItemStorage().Release(); }

void ItemList::Setup(std::unique_ptr<ListViewPort> control, std::span<const ColumnDef> columns,
                     int descending_image) {
  control_ = std::move(control);
  // Columns are stored by their Index, not by their order in the table; an index out of range is
  // skipped.
  columns_.assign(columns.size(), ListColumn{});
  for (const ColumnDef& def : columns) {
    if (def.Index < 0 || static_cast<std::size_t>(def.Index) >= columns.size()) continue;
    ListColumn& column = columns_[static_cast<std::size_t>(def.Index)];
    column.Def = def;
    column.Title = LoadText(def.Title);
    column.UntranslatedTitle = LoadText(def.Title | UntranslatedFlag);
    std::array<char16_t, kXmlNameChars> name;
    column.XmlName = Text(XmlElementName(column.UntranslatedTitle, name));
  }
  ascending_image_ = 0;
  descending_image_ = descending_image;
  visible_.assign(columns_.size(), 0);
  // Until BuildVisibleColumns runs, every column counts as visible, in index order.
  visible_count_ = ColumnCount();
  for (int i = 0; i < visible_count_; ++i) visible_[static_cast<std::size_t>(i)] = i;
  // The layout only borrows the pointer; the list owns the control.
  layout_.Reset(ColumnCount(), control_.get());
  resort_after_refresh_ = true;
  select_first_after_refresh_ = true;
  SetGrowthStep(32);
  // Sized for the subclass now, made when first asked for.
  work_chars_ = std::max<std::size_t>(WorkBufferSize(), 1);
  // Dropped so that WorkBuffer makes them again in the new size; spans taken earlier become
  // invalid.
  for (auto& buffer : work_) buffer.reset();
}

void ItemList::InsertColumns() {
  if (!control_) return;
  for (const ListColumn& column : columns_)
    control_->InsertColumn(column.Def.Index, column.Def.Width, column.Title);
}

void ItemList::CreateImageLists() {
  if (control_) control_->CreateImageLists();
}

ListItem* ItemList::AddItem(const ListItem& item) {
  ListItem* stored = ItemStorage().Append(item);
  if (!stored) return nullptr;
  // The template's image and overlay are not kept; InsertRow or UpdateRowImage works them out.
  stored->Image = -1;
  stored->Overlay = -1;
  OnItemAdded();
  return stored;
}

// Appends a row that shows the item. item_index must be the item's place in the row block, since
// ItemAtRow later uses it to find the item. Returns -1 without a control.
int ItemList::InsertRow(ListItem& item, int item_index) {
  if (!control_) return -1;
  item.Image = ItemImage(item);
  item.Overlay = ItemOverlay(item);
  int row = control_->InsertRow(lv::kAppend, item.GetText(0, WorkBuffer(0)), item.Image, item_index,
                                ItemIndent(item), item.Overlay);
  if (row >= 0) UpdateRowTexts(row, item);
  return row;
}

// Writes only the cells whose text differs, which spares the control needless changes. The shown
// text and the item's text need separate buffers, because they are compared with each other.
void ItemList::UpdateRowTexts(int row, const ListItem& item) {
  if (!control_) return;
  std::span<char16_t> shown = WorkBuffer(0);
  std::span<char16_t> text_buffer = WorkBuffer(1);
  for (int column = 0; column < ColumnCount(); ++column) {
    std::size_t length = control_->GetCellText(row, column, shown);
    const char16_t* text = item.GetText(column, text_buffer);
    if (TextView(shown.data(), length) != TextView(text)) control_->SetCellText(row, column, text);
  }
}

void ItemList::UpdateRowImage(ListItem& item, int row) {
  if (!control_) return;
  item.Image = ItemImage(item);
  item.Overlay = ItemOverlay(item);
  int image = 0;
  int overlay = 0;
  if (!control_->GetRowImage(row, image, overlay)) return;
  // An overlay of -1 means the item has none to show, so a different overlay in the control is not
  // by itself a reason to update.
  if (image != item.Image || (item.Overlay != -1 && overlay != item.Overlay))
    control_->SetRowImage(row, item.Image, item.Overlay);
}

void ItemList::RefreshRows() {
  const int rows = RowCount();
  for (int row = 0; row < rows; ++row) {
    if (ListItem* item = ItemAtRow(row)) UpdateRowTexts(row, *item);
  }
  for (int row = 0; row < rows; ++row) {
    if (ListItem* item = ItemAtRow(row)) UpdateRowImage(*item, row);
  }
}

int ItemList::RowCount() const { return control_ ? control_->RowCount() : 0; }

ListItem* ItemList::ItemAtRow(int row) const {
  std::intptr_t param = 0;
  if (!control_ || !control_->GetRowParam(row, param)) return nullptr;
  // A param that no longer fits the item block gives null instead of a stray item.
  if (param < 0 || param >= ItemCount()) return nullptr;
  return &const_cast<ItemList*>(this)->ItemAt(static_cast<int>(param));
}

bool ItemList::IsRowSelected(int row) const {
  return control_ && (control_->GetRowState(row, lv::kSelected) & lv::kSelected) != 0;
}

int ItemList::SelectedCount() const { return control_ ? control_->SelectedCount() : 0; }

void ItemList::SetRowState(int row, std::uint32_t state, std::uint32_t mask) {
  if (control_) control_->SetRowState(row, state, mask);
}

// Marks the items to be shown as Pending, then settles the marks against the rows. With rows for
// items 0, 1 and 2, item 1 now hidden and item 3 new, the marks are 1, 0, 1, 1: rows 2 and 0 are
// updated and unmarked, row 1 is deleted, and item 3, still marked, is inserted.
void ItemList::Refresh(bool finish) {
  RowStorage& rows = ItemStorage();
  for (int i = 0; i < rows.Count(); ++i) rows.At(i).Pending = IsItemShown(rows.At(i), i) ? 1 : 0;
  if (control_) {
    // Runs backwards, so deleting a row does not renumber those still to be visited.
    for (int row = RowCount() - 1; row >= 0; --row) {
      ListItem* item = ItemAtRow(row);
      if (!item || !item->Pending) {
        control_->DeleteRow(row);
        continue;
      }
      // Unmarking also means that a second row for the same item would be deleted.
      item->Pending = 0;
      UpdateRowTexts(row, *item);
      UpdateRowImage(*item, row);
    }
    for (int i = 0; i < rows.Count(); ++i) {
      if (rows.At(i).Pending) {
        rows.At(i).Pending = 0;
        InsertRow(rows.At(i), i);
      }
    }
  }
  if (!finish) return;
  // The direction is kept, since a refresh must not flip the sort. The first row is selected
  // afterwards, so that it is the top one in the new order.
  if (resort_after_refresh_) SortByColumn(current_sort_, true);
  if (select_first_after_refresh_)
    SetRowState(0, lv::kFocused | lv::kSelected, lv::kFocused | lv::kSelected);
}

// Asking for the current column again flips its direction: with 0x0003 current, code 3 gives
// 0x1003 and the next time 0x0003. Another column, or keep_direction, takes the code as given.
void ItemList::SortByColumn(SortCode code, bool keep_direction) {
  // Resolved before the mask is applied, which would otherwise read 0xFFFF as column 0xFFF.
  if (code == kCurrentSortCode) code = current_sort_;
  if (!keep_direction && (code & kSortColumnMask) == (current_sort_ & kSortColumnMask))
    code = current_sort_ ^ kSortDescending;
  current_sort_ = code;
  const int column = static_cast<int>(code & kSortColumnMask);
  if (control_ && control_->HasHeaderImages()) {
    for (int c = 0; c < ColumnCount(); ++c) control_->SetHeaderImage(c, -1);
    control_->SetHeaderImage(column, (code & kSortDescending) ? descending_image_ : ascending_image_);
  }
  // The callback receives only two row params and the list, so it reads the sort code from here;
  // it must be set before Sort.
  active_sort_ = code;
  if (control_) control_->Sort(&ItemList::CompareRowParams, this);
}

int ItemList::CompareRowParams(std::intptr_t a, std::intptr_t b, void* context) {
  auto* list = static_cast<ItemList*>(context);
  const int count = list->ItemCount();
  // A row without a valid item compares as equal.
  if (a < 0 || a >= count || b < 0 || b >= count) return 0;
  return list->CompareUnder(list->active_sort_, list->ItemAt(static_cast<int>(a)),
                            list->ItemAt(static_cast<int>(b)));
}

int ItemList::CompareUnder(SortCode code, const ListItem& a, const ListItem& b) {
  const int column = static_cast<int>(code & kSortColumnMask);
  int r = CompareItems(column, a, b);
  if (r == kCompareTexts) {
    // Each text in its own buffer: the rows may write into the one they are given.
    r = CompareNoCase(a.GetText(column, WorkBuffer(2)), b.GetText(column, WorkBuffer(3)));
  }
  // The direction is applied last, so CompareItems always compares in ascending order.
  return (code & kSortDescending) ? -r : r;
}

// Lists the columns with a width above 0 by display position. Widths 100, 0, 50, 80 with positions
// 2, 1, 0, 3 give columns 2, 0, 3. Without a control the stored layout supplies both values.
void ItemList::BuildVisibleColumns() {
  const int count = ColumnCount();
  // Reused at every repaint: no allocation once the list is set up.
  column_positions_.assign(static_cast<std::size_t>(count), -1);
  for (int c = 0; c < count; ++c) {
    int width = 0;
    int order = 0;
    bool known = true;
    if (control_) {
      known = control_->GetColumn(c, width, order);
    } else {
      const ColumnLayoutEntry& entry = layout_.Entries()[static_cast<std::size_t>(c)];
      width = entry.Width;
      order = entry.Position;
    }
    // Clamping keeps a column with a position out of range in the list; columns sharing a position
    // follow in index order.
    if (known && width > 0) column_positions_[static_cast<std::size_t>(c)] = std::clamp(order, 0, count - 1);
  }
  visible_.resize(static_cast<std::size_t>(count));
  visible_count_ = 0;
  for (int p = 0; p < count; ++p) {
    for (int c = 0; c < count; ++c) {
      if (column_positions_[static_cast<std::size_t>(c)] == p) visible_[static_cast<std::size_t>(visible_count_++)] = c;
    }
  }
}

void ItemList::AutoSizeColumns() {
  if (!control_) return;
  for (int c = 0; c < ColumnCount(); ++c) {
    int width = 0;
    int order = 0;
    if (!control_->GetColumn(c, width, order) || width <= 0) continue;
    control_->AutoSizeColumn(c);
    // The control sizes to the cells alone: a title it would cut is kept whole.
    const int title = NeededColumnWidth({control_->TextWidth(Column(c).Title), 0}, c == 0);
    if (control_->GetColumn(c, width, order) && width < title) control_->SetColumn(c, &title, order);
  }
}

void ItemList::FitColumnsToTexts() {
  // Enough rows to see the widths of a page; a long log is sized by its sample.
  constexpr int kRowsMeasured = 64;
  if (!control_ || layout_.Applied()) return;
  std::span<char16_t> buffer = WorkBuffer(0);
  const int rows = std::min(RowCount(), kRowsMeasured);
  for (int c = 0; c < ColumnCount(); ++c) {
    int width = 0;
    int order = 0;
    if (!control_->GetColumn(c, width, order) || width <= 0) continue;
    ColumnTexts texts{control_->TextWidth(Column(c).Title), control_->TextWidth(ColumnSample(c, buffer))};
    for (int row = 0; row < rows; ++row) {
      if (const ListItem* item = ItemAtRow(row))
        texts.Widest = std::max(texts.Widest, control_->TextWidth(item->GetText(c, buffer)));
    }
    const int fitted = FittedDefaultWidth(width, texts, c == 0);
    if (fitted != width) control_->SetColumn(c, &fitted, order);
  }
}

// Each answer asks for the next finer stage: the whole list, then the row, then the cell, where
// the subclass sets the colours.
std::uint32_t ItemList::OnCustomDraw(CustomDrawRecord& record) {
  if (record.Stage == lv::kPrePaint) {
    // Widths and order can have changed since the last paint, so the visible columns are read
    // anew.
    BuildVisibleColumns();
    return lv::kNotifyItemDraw;
  }
  if (record.Stage == lv::kItemPrePaint) return lv::kNotifySubItemDraw;
  if (record.Stage == (lv::kItemPrePaint | lv::kSubItem)) {
    if (record.Param >= 0 && record.Param < ItemCount())
      OnSubItemPrePaint(ItemAt(static_cast<int>(record.Param)), record);
    return lv::kNewFont;
  }
  return lv::kDoDefault;
}

void ItemList::ShadeOddRow(CustomDrawRecord& record) const {
  // Rows count from 0, so the second, fourth and so on are shaded.
  if (look_.MarkOddEvenRows && (record.Row % 2) == 1) {
    record.TextColour = look_.OddRowText;
    record.BackgroundColour = look_.OddRowBack;
  }
}

void ItemList::SetExtendedStyle(std::uint32_t style, bool on) {
  if (!control_) return;
  std::uint32_t current = control_->ExtendedStyle();
  // Starts from the present style, so that the other bits survive.
  control_->SetExtendedStyle(on ? (current | style) : (current & ~style));
}

void ItemList::SetLook(const ListLook& look) {
  look_ = look;
  SetExtendedStyle(lv::kExGridLines, look.GridLines);
  SetExtendedStyle(lv::kExInfoTip, look.InfoTips);
}

void ItemList::DeleteAllRows() {
  if (control_) control_->DeleteAllRows();
}

void ItemList::ClearItems() {
  // Once the block is empty, ItemAtRow gives null for rows the control still holds while they are
  // being deleted.
  ItemStorage().Clear();
  DeleteAllRows();
}

void ItemList::SetFocus() {
  if (control_) control_->SetFocus();
}

const char16_t* ItemList::Title() { return title_id_ ? LoadText(title_id_) : u""; }

const char16_t* ItemList::UntranslatedTitle() {
  // Without a title id this goes through the virtual Title, so a subclass that overrides only that
  // one serves both.
  return title_id_ ? LoadText(title_id_ | UntranslatedFlag) : Title();
}

// Searches from the start and returns the first match, or null when there is none.
ListItem* ItemList::FindItemByKey(const ListItem& key) {
  for (int i = 0; i < ItemCount(); ++i) {
    if (ItemMatchesKey(key, ItemAt(i))) return &ItemAt(i);
  }
  return nullptr;
}

}  // namespace ohm
