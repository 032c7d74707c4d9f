/*
 * Covers two services of the item list: finding a row by text, and sorting the stored rows by a
 * sequence of keys. The find tests reuse the ItemListBehaviour fixture and judge a search by the
 * row left selected in the control. The sort tests add keys with AddSortKey, which resolves a
 * number or a title to a column code, and then read the records back after SortItemsByKeys. Since
 * numbers count visible columns, a key's meaning depends on the layout at the time it is added.
 */
#include <gtest/gtest.h>

#include "battery/fake/fake_battery_devices.h"
#include "battery/info_list.h"
#include "item_list_fixture.h"
#include "itemlist/list_view_model.h"
#include "platform/fake/fake_platform.h"

namespace ohm::test {
namespace {

class FindTest : public ItemListBehaviour {
 protected:
  void SetUp() override {
    // The base fixture must run first: it builds the list and the control that Add writes to.
    ItemListBehaviour::SetUp();
    Add(u"alpha", u"85", 1);
    Add(u"beta", u"85%", 2);
    Add(u"gamma", u"x", 3);
  }
  // Starting at -1 makes the search begin with row 0, so this is the topmost selected row.
  int SelectedRow() { return counting_->NextRow(-1, lv::kSelected); }
  FindRequest Request(Text text, bool down = true) {
    FindRequest r;
    r.SearchText = std::move(text);
    r.Down = down;
    return r;
  }
};

TEST_P(FindTest, SearchesDownAndWrapsFromTheLastRow) {
  // With the last row selected, a downward search can reach "alpha" in row 0 only by wrapping. The
  // count of 1 below shows that the old selection was removed.
  list_.SetRowState(2, lv::kSelected, lv::kSelected);
  ASSERT_TRUE(list_.FindNext(Request(u"ALPHA")));
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_EQ(list_.SelectedCount(), 1);
  EXPECT_FALSE(list_.FindNext(Request(u"delta")));
  EXPECT_EQ(SelectedRow(), 0);  // nothing found: the selection stays
}

TEST_P(FindTest, SearchingUpWithoutSelectionStartsAtTheFirstRowThenTheLast) {
  ASSERT_TRUE(list_.FindNext(Request(u"a", false)));
  EXPECT_EQ(SelectedRow(), 0);  // "alpha" is row 0
  // Row 0 is now selected, so the upward search steps off the top and wraps to row 2 without
  // testing row 0 first.
  ASSERT_TRUE(list_.FindNext(Request(u"a", false)));
  EXPECT_EQ(SelectedRow(), 2);  // then upwards from the bottom: "gamma"
}

TEST_P(FindTest, WholeWordAndMatchCase) {
  // Only column 0 is searchable in the base list; the battery lists search all.
  EXPECT_FALSE(list_.FindNext(Request(u"85")));
  FindRequest whole = Request(u"Beta");
  whole.WholeWord = true;
  EXPECT_TRUE(list_.ItemMatchesFind(list_.ItemAt(1), whole));
  whole.MatchCase = true;
  EXPECT_FALSE(list_.ItemMatchesFind(list_.ItemAt(1), whole));
  // "bet" occurs in "beta" but ends inside the word, so the whole-word test refuses it even with
  // case ignored.
  whole.SearchText = u"bet";
  whole.MatchCase = false;
  EXPECT_FALSE(list_.ItemMatchesFind(list_.ItemAt(1), whole));
}

INSTANTIATE_TEST_SUITE_P(Model, FindTest,
                         testing::Values(PortFactory{
                             "Model", [] { return std::make_unique<ListViewModel>(); },
                             [](ListViewPort&, int) { return -1; }}),
                         [](const auto& info) { return info.param.name; });

class InfoSortTest : public testing::Test {
 protected:
  void SetUp() override {
    auto model = std::make_unique<ListViewModel>();
    // The pointer is taken before ownership passes to the list, and it stays usable because the
    // list keeps the model.
    model_ = model.get();
    list_.SetupInfoList(std::move(model));
    list_.InsertColumns();
    list_.SetBatterySource(&devices_, &platform_.clock);
    devices_.Add(u"a", 100, 200);
  }
  // The clock and the devices are declared before the list that holds pointers to them, so they
  // are destroyed after it.
  FakePlatform platform_;
  FakeBatteryDevices devices_;
  InfoList list_;
  ListViewModel* model_ = nullptr;
};

TEST_F(InfoSortTest, SortKeysNameColumnsByNumberOrTitle) {
  // Every column visible in index order.
  for (int c = 0; c < 5; ++c) {
    int w = 100;
    model_->SetColumn(c, &w, c);
  }
  // Digits are read as a number first, and one past the last visible column falls back to column
  // 0, as does a text found in no title. A title matches on a part of it, ignoring case, and the
  // last match wins: columns 1 to 4 are all "Value", which gives 4.
  const std::pair<const char16_t*, SortCode> cases[] = {
      {u"1", 1}, {u"9", 0}, {u"4", 4}, {u"Value", 4}, {u"value", 4}, {u"Desc", 0},
      {u"ription", 0}, {u"nothing", 0}, {u"", 4} /* every title holds the empty text */, {u"01", 1}, {u"100", 0}};
  for (const auto& [text, column] : cases) list_.AddSortKey(text, false);
  list_.AddSortKey(u"1", true);
  auto keys = list_.SortKeys();
  ASSERT_EQ(keys.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(keys[i], cases[i].second) << ToUtf8(cases[i].first);
  EXPECT_EQ(keys.back(), 1u | kSortDescending);
  // Twelve keys exist by now. Adding 40 more goes past the limit, and the surplus keys are dropped
  // without an error.
  for (int i = 0; i < 40; ++i) list_.AddSortKey(u"2", false);
  EXPECT_EQ(list_.SortKeys().size(), static_cast<std::size_t>(kMaxSortKeys));
}

TEST_F(InfoSortTest, NumbersCountTheVisibleColumnsInTheirOrder) {
  int hidden = 0, shown = 100;
  model_->SetColumn(0, &hidden, 0);
  // The display order is now 3, 0, 1, 2, 4. Column 0 is hidden and not counted, so number 0 means
  // column 3 and number 1 means column 1.
  model_->SetColumn(3, &shown, 0);  // a Value column first
  list_.AddSortKey(u"0", false);
  list_.AddSortKey(u"1", false);
  EXPECT_EQ(list_.SortKeys()[0], 3u);
  EXPECT_EQ(list_.SortKeys()[1], 1u);
}

TEST_F(InfoSortTest, KeysSortTheRowBlock) {
  list_.Populate();
  list_.AddSortKey(u"1", true);
  // Descending order under column 1 reverses the 22 rows, so the record with RowOrder 21 comes
  // first and the one with 0 comes last.
  list_.SortItemsByKeys();
  EXPECT_EQ(static_cast<const InfoRow&>(list_.ItemAt(0)).RowOrder, 21u);
  EXPECT_EQ(static_cast<const InfoRow&>(list_.ItemAt(21)).RowOrder, 0u);
}

// Two keys: the second decides among rows that the first finds equal.
TEST(ItemListSortKeysTest, LaterKeysBreakTies) {
  TestList list;
  const ColumnDef columns[] = {{0, 6, 0, 100, 1001, {}, 1, 20}, {1, 6, 0, 100, 1002, {}, 1, 20},
                               {2, 6, 0, 100, 1003, {}, 1, 20}};
  list.Setup(nullptr, columns, 1);
  list.AddItem(TestRow(u"b", u"same", 2));
  list.AddItem(TestRow(u"a", u"same", 3));
  list.AddItem(TestRow(u"c", u"first", 1));
  // "first" sorts before "same", which puts c on top. The other two tie, and the descending number
  // key then places a with 3 before b with 2.
  list.AddSortKey(u"1", false);
  list.AddSortKey(u"2", true);
  list.SortItemsByKeys();
  std::array<char16_t, 16> buffer{};
  EXPECT_EQ(Text(list.ItemAt(0).GetText(0, buffer)), u"c");
  EXPECT_EQ(Text(list.ItemAt(1).GetText(0, buffer)), u"a");
  EXPECT_EQ(Text(list.ItemAt(2).GetText(0, buffer)), u"b");
}

TEST(ItemListSortKeysTest, NoKeyMeansTheCurrentSortCode) {
  TestList list;
  const ColumnDef columns[] = {{0, 6, 0, 100, 1001, {}, 1, 20}, {1, 6, 0, 100, 1002, {}, 1, 20},
                               {2, 6, 0, 100, 1003, {}, 1, 20}};
  list.Setup(nullptr, columns, 1);
  list.AddItem(TestRow(u"b", u"", 2));
  list.AddItem(TestRow(u"a", u"", 3));
  // No key is added, so the code set here decides: by number, descending, 3 comes before 2.
  list.SetCurrentSortCode(2 | kSortDescending);
  list.SortItemsByKeys();
  std::array<char16_t, 16> buffer{};
  EXPECT_EQ(Text(list.ItemAt(0).GetText(0, buffer)), u"a");
}

}  // namespace
}  // namespace ohm::test
