#include <algorithm>

#include "item_list_fixture.h"
#include "itemlist/column_fit.h"
#include "itemlist/list_view_model.h"

namespace ohm::test {

// Columns 0 and 1 return a pointer into the row itself and leave the buffer alone, so the result
// lasts only as long as that text is unchanged. Any other column writes the number into the
// buffer, cut to leave room for the terminator: 1000 in a buffer of four gives "100". The buffer
// must therefore hold at least one character.
const char16_t* TestRow::GetText(int column, std::span<char16_t> buffer) const {
  if (column == 0) return a_.c_str();
  if (column == 1) return b_.c_str();
  Text n = DecimalText(number_);
  std::size_t length = std::min(n.size(), buffer.size() - 1);
  std::copy_n(n.data(), length, buffer.data());
  buffer[length] = u'\0';
  return buffer.data();
}

// Returning kCompareTexts hands the decision back to the list, which then compares the cell texts.
// The other item must be a TestRow as well, because the cast is unchecked. Numbers are compared
// rather than subtracted, since a difference could overflow.
int TestRow::Compare(int column, const ListItem& other) const {
  if (column != 2) return kCompareTexts;
  int theirs = static_cast<const TestRow&>(other).number_;
  return number_ < theirs ? -1 : (number_ > theirs ? 1 : 0);
}

namespace {
// The fourth value is the starting width, which the layout test reads back from the control as 120
// for column 0 and 0 for column 2.
const ColumnDef kColumns[] = {
    {0, 6, 0, 120, 1001, {}, 1, 20},
    {1, 6, 0, 100, 1002, {}, 1, 20},
    {2, 6, 0, 0, 1003, {}, 1, 20},  // starts hidden
};
}  // namespace

void ItemListBehaviour::SetUp() {
  auto counting = std::make_unique<CountingPort>(GetParam().make());
  // The list takes ownership of the port in the next step, so the plain pointer has to be saved
  // first. It stays valid while the list keeps that port.
  counting_ = counting.get();
  list_.Setup(std::move(counting), kColumns, 1);
  // The columns must exist in the control before Add puts rows with cell texts into it.
  list_.InsertColumns();
  list_.CreateImageLists();
}

// Storing and showing are two steps: AddItem copies or moves the record into the list's storage,
// and InsertRow creates the control row for it. A failed ASSERT here ends only this helper, and
// the calling test goes on.
void ItemListBehaviour::Add(Text a, Text b, int number) {
  ListItem* stored = list_.AddItem(TestRow(std::move(a), std::move(b), number));
  ASSERT_NE(stored, nullptr);
  list_.InsertRow(*stored, list_.ItemCount() - 1);
}

// Reads through the port instead of from the stored items, so a test sees what the control really
// shows and in which order.
std::vector<Text> ItemListBehaviour::ColumnTexts(int column) {
  std::vector<Text> out;
  std::array<char16_t, 64> buffer{};
  for (int row = 0; row < list_.RowCount(); ++row) {
    std::size_t n = counting_->GetCellText(row, column, buffer);
    out.emplace_back(buffer.data(), n);
  }
  return out;
}

TEST_P(ItemListBehaviour, HeaderClicksSortAndMoveTheArrow) {
  Add(u"b", u"x", 3);
  Add(u"a", u"y", 10);
  Add(u"c", u"z", 2);
  using V = std::vector<Text>;

  // The numbers 2, 3, 10 give c, b, a. Compared as text, "10" would come before "2" and put a on
  // top.
  list_.SortByColumn(2, false);  // an unsorted column: ascending, as numbers
  EXPECT_EQ(ColumnTexts(0), (V{u"c", u"b", u"a"}));
  EXPECT_EQ(list_.CurrentSortCode(), 2u);
  // The header image is 0 for ascending, 1 for descending and -1 for a column without an arrow.
  EXPECT_EQ(HeaderImage(2), 0);
  EXPECT_EQ(HeaderImage(0), -1);

  list_.SortByColumn(2, false);  // the same column again: descending
  EXPECT_EQ(ColumnTexts(0), (V{u"a", u"b", u"c"}));
  EXPECT_EQ(list_.CurrentSortCode(), 2u | kSortDescending);
  EXPECT_EQ(HeaderImage(2), 1);

  list_.SortByColumn(2, false);  // and ascending once more
  EXPECT_EQ(ColumnTexts(0), (V{u"c", u"b", u"a"}));

  // Leaves a descending sort on column 2, so the next call shows that a change of column neither
  // inherits nor toggles the direction.
  list_.SortByColumn(2 | kSortDescending, false);
  list_.SortByColumn(0, false);  // another column sorts ascending whatever came before
  EXPECT_EQ(ColumnTexts(0), (V{u"a", u"b", u"c"}));
  EXPECT_EQ(HeaderImage(0), 0);
  EXPECT_EQ(HeaderImage(2), -1);

  list_.SortByColumn(kCurrentSortCode, true);  // a refresh keeps the direction
  EXPECT_EQ(list_.CurrentSortCode(), 0u);
}

TEST_P(ItemListBehaviour, TextColumnsCompareIgnoringCaseOfAsciiLetters) {
  Add(u"x", u"beta", 1);
  Add(u"y", u"ALPHA", 2);
  Add(u"z", u"Gamma", 3);
  list_.SortByColumn(1, false);
  EXPECT_EQ(ColumnTexts(1), (std::vector<Text>{u"ALPHA", u"beta", u"Gamma"}));
  EXPECT_EQ(list_.CompareUnder(1, TestRow(u"", u"abc", 0), TestRow(u"", u"ABC", 0)), 0);
  // Under a descending code the sign is reversed: b against a is negative, which means that b goes
  // first.
  EXPECT_LT(list_.CompareUnder(1 | kSortDescending, TestRow(u"", u"b", 0), TestRow(u"", u"a", 0)), 0);
}

TEST_P(ItemListBehaviour, RefreshOfUnchangedRowsWritesNothingAndSelectsTheFirst) {
  Add(u"b", u"x", 1);
  Add(u"a", u"y", 2);
  list_.SortByColumn(0, true);
  // Adding and sorting have already touched the control, so the counters start again from zero to
  // measure the refresh alone.
  counting_->cell_writes = counting_->row_inserts = counting_->row_deletes = 0;

  list_.Refresh(true);
  EXPECT_EQ(counting_->row_inserts, 0);
  EXPECT_EQ(counting_->row_deletes, 0);
  EXPECT_EQ(counting_->cell_writes, 0);
  EXPECT_EQ(ColumnTexts(0), (std::vector<Text>{u"a", u"b"}));
  EXPECT_TRUE(list_.IsRowSelected(0));
  EXPECT_FALSE(list_.IsRowSelected(1));

  // Item 0 is "b", the first one added, although the control shows it in row 1. The sort by column
  // reordered the control's rows and not the stored items, so the changed text is expected second.
  static_cast<TestRow&>(list_.ItemAt(0)).SetB(u"changed");
  list_.Refresh(false);
  EXPECT_EQ(counting_->cell_writes, 1);  // only the changed cell
  EXPECT_EQ(ColumnTexts(1), (std::vector<Text>{u"y", u"changed"}));
}

TEST_P(ItemListBehaviour, RefreshDeletesHiddenItemsAndInsertsNewOnes) {
  Add(u"a", u"", 1);
  Add(u"b", u"", 2);
  Add(u"c", u"", 3);
  ASSERT_NE(list_.AddItem(TestRow(u"d", u"", 4)), nullptr);  // stored, not yet shown
  list_.hidden_rows = true;  // items 1 and 3 are no longer shown
  list_.Refresh(true);
  EXPECT_EQ(ColumnTexts(0), (std::vector<Text>{u"a", u"c"}));
  list_.hidden_rows = false;
  // "b" returns between "a" and "c" rather than at the end, so a refresh restores the order as
  // well as the missing rows.
  list_.Refresh(true);
  EXPECT_EQ(ColumnTexts(0), (std::vector<Text>{u"a", u"b", u"c", u"d"}));
}

TEST_P(ItemListBehaviour, LayoutIsCapturedAndApplied) {
  ColumnLayout& layout = list_.Layout();
  // Capture fills the entries from the control, and Apply further down writes them back to it.
  layout.Capture();
  ASSERT_EQ(layout.Count(), 3);
  EXPECT_EQ(layout.Entries()[0].Width, 120);
  EXPECT_EQ(layout.Entries()[2].Width, 0);
  EXPECT_EQ(layout.Entries()[1].Position, 1);

  // Column 1 first, then 0; column 2 shown with width 50.
  layout.Entries()[0] = {80, 1};
  layout.Entries()[1] = {90, 0};
  layout.Entries()[2] = {50, 2};
  layout.Apply();
  // Recomputed after the layout has changed. The result lists columns by position, not by index:
  // column 1 at 0, column 0 at 1, column 2 at 2.
  list_.BuildVisibleColumns();
  auto visible = list_.VisibleColumns();
  EXPECT_EQ(std::vector<int>(visible.begin(), visible.end()), (std::vector<int>{1, 0, 2}));
  int width = 0, order = 0;
  ASSERT_TRUE(counting_->GetColumn(0, width, order));
  EXPECT_EQ(width, 80);
  EXPECT_EQ(order, 1);

  // A layout of zeros is ignored as a whole.
  for (auto& entry : layout.Entries()) entry = {0, 0};
  layout.Apply();
  ASSERT_TRUE(counting_->GetColumn(1, width, order));
  EXPECT_EQ(width, 90);
  EXPECT_EQ(order, 0);

  // A width of 2000 or below 0 restores only the position.
  layout.Entries()[0] = {2000, 0};
  layout.Entries()[1] = {-5, 2};
  layout.Entries()[2] = {70, 1};
  layout.Apply();
  ASSERT_TRUE(counting_->GetColumn(0, width, order));
  // Still the 80 applied earlier, as 2000 was refused, while the position did change from 1 to 0.
  EXPECT_EQ(width, 80);
  EXPECT_EQ(order, 0);
  ASSERT_TRUE(counting_->GetColumn(1, width, order));
  EXPECT_EQ(width, 90);
  EXPECT_EQ(order, 2);
}

TEST_P(ItemListBehaviour, HiddenColumnsAreNotVisibleAndAutoSizeKeepsThemHidden) {
  Add(u"a fairly long cell text", u"b", 1);
  list_.BuildVisibleColumns();
  auto visible = list_.VisibleColumns();
  EXPECT_EQ(std::vector<int>(visible.begin(), visible.end()), (std::vector<int>{0, 1}));
  list_.AutoSizeColumns();
  int width = 0, order = 0;
  ASSERT_TRUE(counting_->GetColumn(2, width, order));
  EXPECT_EQ(width, 0);
  ASSERT_TRUE(counting_->GetColumn(0, width, order));
  EXPECT_GT(width, 0);
}

TEST_P(ItemListBehaviour, AutoSizeNeverCutsATitle) {
  Add(u"a", u"b", 1);
  list_.AutoSizeColumns();
  int width = 0, order = 0;
  ASSERT_TRUE(counting_->GetColumn(1, width, order));
  // The title's width, not the one-letter cell's.
  EXPECT_GE(width, NeededColumnWidth({counting_->TextWidth(list_.Column(1).Title), 0}, false));
}

TEST_P(ItemListBehaviour, DefaultsFitTitlesAndCellsButNotOverAStoredLayout) {
  const Text cell = u"a cell of some forty characters, or more";
  Add(cell, u"b", 1);
  list_.FitColumnsToTexts();
  int width = 0, order = 0;
  ASSERT_TRUE(counting_->GetColumn(0, width, order));
  const ohm::ColumnTexts first{counting_->TextWidth(list_.Column(0).Title), counting_->TextWidth(cell)};
  EXPECT_EQ(width, NeededColumnWidth(first, true));
  EXPECT_GT(width, 120);  // the table's
  ASSERT_TRUE(counting_->GetColumn(1, width, order));
  EXPECT_EQ(width, std::max(100, NeededColumnWidth({counting_->TextWidth(list_.Column(1).Title), counting_->TextWidth(u"b")}, false)));
  ASSERT_TRUE(counting_->GetColumn(2, width, order));
  EXPECT_EQ(width, 0);  // hidden stays hidden

  // The user's widths, as the settings give them, are left as they are.
  list_.Layout().Capture();
  list_.Layout().Entries()[0].Width = 50;
  list_.Layout().Apply();
  list_.FitColumnsToTexts();
  ASSERT_TRUE(counting_->GetColumn(0, width, order));
  EXPECT_EQ(width, 50);
}

TEST_P(ItemListBehaviour, LookSetsStylesAndShadesOddRowsOnlyWhenAsked) {
  Add(u"a", u"", 1);
  for (bool on : {false, true}) {
    ListLook look;
    look.MarkOddEvenRows = on;
    look.GridLines = on;
    // Set opposite to the other two options, so that a mix-up between the style bits would show.
    look.InfoTips = !on;
    list_.SetLook(look);
    const std::uint32_t style = counting_->ExtendedStyle();
    EXPECT_EQ((style & lv::kExGridLines) != 0, on);
    EXPECT_EQ((style & lv::kExInfoTip) != 0, !on);
    // Only one item is stored, yet four row numbers are drawn: the shading follows the row number
    // in the record, not the item.
    for (int row : {0, 1, 2, 3}) {
      CustomDrawRecord record{lv::kItemPrePaint | lv::kSubItem, row, 0, 1, 0x123456, 0xFFFFFF};
      EXPECT_EQ(list_.OnCustomDraw(record), lv::kNewFont);
      bool shaded = on && row % 2 == 1;
      EXPECT_EQ(record.BackgroundColour, shaded ? 0xE0E0E0u : 0xFFFFFFu) << on << row;
      EXPECT_EQ(record.TextColour, shaded ? 0u : 0x123456u) << on << row;
    }
  }
  CustomDrawRecord whole{lv::kPrePaint};
  // The answer at the start of a paint cycle asks the control to report each item; without it, the
  // item stage tested above would not be reached.
  EXPECT_EQ(list_.OnCustomDraw(whole), lv::kNotifyItemDraw);
  CustomDrawRecord other{0x00000002};  // post-paint
  EXPECT_EQ(list_.OnCustomDraw(other), lv::kDoDefault);
}

TEST_P(ItemListBehaviour, SelectionAndStateQueries) {
  Add(u"a", u"", 1);
  Add(u"b", u"", 2);
  Add(u"c", u"", 3);
  // Row -1 addresses all rows at once.
  list_.SetRowState(-1, lv::kSelected, lv::kSelected);
  EXPECT_EQ(list_.SelectedCount(), 3);
  list_.SetRowState(1, 0, lv::kSelected);
  EXPECT_EQ(list_.SelectedCount(), 2);
  EXPECT_FALSE(list_.IsRowSelected(1));
  // A row past the end gives null instead of an item, so callers have to check the result.
  EXPECT_EQ(list_.ItemAtRow(5), nullptr);
  ASSERT_NE(list_.ItemAtRow(2), nullptr);
  EXPECT_EQ(static_cast<TestRow*>(list_.ItemAtRow(2))->number(), 3);
  list_.ClearItems();
  EXPECT_EQ(list_.RowCount(), 0);
  EXPECT_EQ(list_.ItemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Model, ItemListBehaviour,
                         testing::Values(PortFactory{
                             "Model", [] { return std::make_unique<ListViewModel>(); },
                             [](ListViewPort& port, int column) {
                               // The fixture passes the inner port and not the counting wrapper,
                               // so the object really is the ListViewModel made by the factory
                               // above.
                               return static_cast<ListViewModel&>(port).HeaderImage(column);
                             }}),
                         [](const auto& info) { return info.param.name; });

// Without a control the stored layout alone decides which columns a report shows.
TEST(ItemListTest, WithoutControlTheLayoutDecidesTheVisibleColumns) {
  TestList list;
  list.Setup(nullptr, kColumns, 1);
  list.BuildVisibleColumns();
  EXPECT_EQ(list.VisibleColumns().size(), 3u);  // every column starts at width 100
  // The entries are a view into the list's own layout, so the assignments below change what
  // BuildVisibleColumns reads.
  auto entries = list.Layout().Entries();
  entries[0] = {0, 0};
  entries[1] = {100, 0};
  entries[2] = {100, 1};
  list.Layout().Apply();  // nothing to apply to: the entries stay
  list.BuildVisibleColumns();
  auto visible = list.VisibleColumns();
  EXPECT_EQ(std::vector<int>(visible.begin(), visible.end()), (std::vector<int>{1, 2}));
  // Two columns at one place are both listed, in index order; positions clamp.
  entries[0] = {10, 7};
  entries[1] = {10, 2};
  entries[2] = {10, 2};
  list.BuildVisibleColumns();
  visible = list.VisibleColumns();
  EXPECT_EQ(std::vector<int>(visible.begin(), visible.end()), (std::vector<int>{0, 1, 2}));
}

// Stored records stay where they are as blocks are added: adding a row never
// copies the rows before it.
TEST(ItemListTest, RowsGrowByBlocksAndNeverMove) {
  TestList list;
  list.Setup(nullptr, kColumns, 1);
  // Remembers the address at which each row was stored. If growth moved earlier rows, these
  // addresses would no longer match those that ItemAt returns.
  std::vector<const ListItem*> stored;
  for (int i = 0; i < 1000; ++i) {
    stored.push_back(list.AddItem(TestRow(u"r", u"", i)));
    ASSERT_NE(stored.back(), nullptr);
  }
  EXPECT_EQ(list.ItemCount(), 1000);
  for (int i : {0, 31, 32, 57, 999}) {
    EXPECT_EQ(&list.ItemAt(i), stored[static_cast<std::size_t>(i)]);
    EXPECT_EQ(static_cast<const TestRow&>(list.ItemAt(i)).number(), i);
  }
  EXPECT_EQ(list.ItemAt(3).Image, -1);
  EXPECT_EQ(list.ItemSize(), sizeof(TestRow));
}

// A sort moves records between blocks and keeps equal ones in their order.
TEST(ItemListTest, SortingRowsSpreadOverBlocksIsStable) {
  TestList list;
  list.Setup(nullptr, kColumns, 1);
  constexpr int kRows = 300;
  for (int i = 0; i < kRows; ++i) {
    const std::string index = std::to_string(i);
    // The text records the original index and the number repeats every seven rows, so there are
    // many ties: 0, 7, 14 and so on share the number 0.
    list.AddItem(TestRow(Text(index.begin(), index.end()), u"", i % 7));
  }
  list.SetCurrentSortCode(2);  // the number column
  list.SortItemsByKeys();
  std::array<char16_t, 16> buffer{};
  int previous_number = -1;
  int previous_index = -1;
  for (int i = 0; i < kRows; ++i) {
    const auto& row = static_cast<const TestRow&>(list.ItemAt(i));
    const int index = std::stoi(ToUtf8(row.GetText(0, buffer)));
    ASSERT_GE(row.number(), previous_number) << i;
    // Within one number the original indexes must keep rising, which is what makes the sort
    // stable.
    if (row.number() == previous_number) {
      ASSERT_GT(index, previous_index) << i;
    }
    // Text and number still belong together, so records were moved whole.
    EXPECT_EQ(index % 7, row.number());
    previous_number = row.number();
    previous_index = index;
  }
  // The storage must be usable again after clearing, with indexes starting from 0.
  list.ClearItems();
  list.AddItem(TestRow(u"again", u"", 1));
  ASSERT_EQ(list.ItemCount(), 1);
  EXPECT_EQ(Text(list.ItemAt(0).GetText(0, buffer)), u"again");
}

// Rows added to a long list go after the last row, past 65,535 rows too.
TEST(ItemListTest, NewRowsOfALongListShowLast) {
  TestList list;
  auto model = std::make_unique<ListViewModel>();
  ListViewModel& shown = *model;
  list.Setup(std::move(model), kColumns, 1);
  list.InsertColumns();
  constexpr int kRows = 70000;
  for (int i = 0; i < kRows; ++i) {
    ListItem* stored = list.AddItem(TestRow(u"r", u"", i));
    ASSERT_EQ(list.InsertRow(*stored, i), i);
  }
  std::intptr_t param = -1;
  // These rows lie on both sides of 65,536, where an index cut to 16 bits would start again at 0.
  // The row's parameter is the index of its item, so it must equal the row.
  for (int row : {65534, 65535, 65536, kRows - 1}) {
    ASSERT_TRUE(shown.GetRowParam(row, param));
    EXPECT_EQ(param, row);
  }
}

}  // namespace ohm::test
