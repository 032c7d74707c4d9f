/*
 * Drives a ColumnChoice through the steps of a column chooser: Start takes the current layout and
 * the default widths, Fill makes the rows from the titles, the edits change rows, and Finish turns
 * them back into a layout. Two kinds of index are in play and must not be mixed: moves, checks and
 * widths go by row, while Layout goes by column. A width of 0 in a layout means a hidden column.
 * Widths are kept as at 96 dpi and converted only where they are shown or typed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "itemlist/column_choice.h"

namespace ohm {
namespace {

// The information page's columns: Description and Value shown, three more Values hidden.
const std::vector<int> kInfoDefaults = {300, 200, 0, 0, 0};
const std::vector<std::optional<Text>> kInfoTitles = {u"Description", u"Value", u"Value", u"Value", u"Value"};

// Each entry is a width and a display position, and its index is the column.
std::vector<ColumnLayoutEntry> InfoLayout() { return {{300, 0}, {200, 1}, {0, 2}, {0, 3}, {0, 4}}; }

std::vector<int> RowColumns(const ColumnChoice& choice) {
  std::vector<int> columns;
  for (const ColumnChoiceRow& row : choice.Rows()) columns.push_back(row.Column);
  return columns;
}

std::vector<bool> RowChecks(const ColumnChoice& choice) {
  std::vector<bool> checks;
  for (const ColumnChoiceRow& row : choice.Rows()) checks.push_back(row.Checked);
  return checks;
}

// Start has to come before Fill, which needs the layout's order and widths to build the rows.
ColumnChoice Started(std::vector<ColumnLayoutEntry> layout, const std::vector<int>& defaults,
                     const std::vector<std::optional<Text>>& titles) {
  ColumnChoice choice;
  choice.Start(layout, defaults);
  choice.Fill(titles);
  return choice;
}

TEST(ColumnChoiceTest, RowsFollowTheDisplayOrderAndHiddenColumnsTakeTheirDefaultWidth) {
  // Shown in the order 2, 0, 1 (column 1 hidden), column 3 hidden at the end.
  ColumnChoice choice = Started({{120, 1}, {0, 2}, {90, 0}, {0, 3}}, {120, 110, 100, 0},
                                {u"Time", u"State", u"Capacity", u"Rate"});
  // The positions say 1, 2, 0, 3 for columns 0 to 3. Read the other way round, column 2 comes
  // first, then 0, 1 and 3.
  EXPECT_EQ(RowColumns(choice), (std::vector<int>{2, 0, 1, 3}));
  EXPECT_EQ(RowChecks(choice), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(choice.Rows()[0].Title, u"Capacity");
  EXPECT_EQ(choice.Width(0), 90);   // a shown column keeps its width
  EXPECT_EQ(choice.Width(2), 110);  // a hidden one comes back at its default
  EXPECT_EQ(choice.Width(3), 0);    // a column that starts hidden has none
}

TEST(ColumnChoiceTest, ColumnWithoutTitleGetsNoRowButKeepsAPlace) {
  // Column 1 has an explicit missing title, and columns 3 and 4 lie past the end of the title
  // list. Neither kind gets a row.
  ColumnChoice choice = Started(InfoLayout(), kInfoDefaults, {u"Description", std::nullopt, u"Value"});
  EXPECT_EQ(RowColumns(choice), (std::vector<int>{0, 2}));
  choice.Finish();
  // Positions 0 to 4 are each held once, or the control would refuse the layout.
  std::vector<int> held(5, 0);
  // A position held twice would show as a 2 here and the skipped one as a 0.
  for (const ColumnLayoutEntry& entry : choice.Layout()) ++held[static_cast<std::size_t>(entry.Position)];
  EXPECT_EQ(held, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(choice.Layout()[1].Width, 200);  // untouched
}

// Both moves return the row where the moved item now stands, so a caller can keep it selected. A
// move that cannot be made returns the row it was given and changes nothing.
TEST(ColumnChoiceTest, MovesSwapWholeRowsAndStopAtTheEnds) {
  ColumnChoice choice = Started(InfoLayout(), kInfoDefaults, kInfoTitles);
  EXPECT_EQ(choice.MoveUp(0), 0);
  EXPECT_EQ(choice.MoveDown(4), 4);
  EXPECT_EQ(RowColumns(choice), (std::vector<int>{0, 1, 2, 3, 4}));

  EXPECT_EQ(choice.MoveUp(1), 0);  // Value above Description, check and all
  EXPECT_EQ(RowColumns(choice), (std::vector<int>{1, 0, 2, 3, 4}));
  EXPECT_EQ(RowChecks(choice), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(choice.MoveDown(2), 3);
  EXPECT_EQ(RowColumns(choice), (std::vector<int>{1, 0, 3, 2, 4}));
  EXPECT_EQ(choice.MoveUp(7), 7);  // no such row
}

TEST(ColumnChoiceTest, FinishTurnsRowsIntoPositionsAndWidths) {
  ColumnChoice choice = Started(InfoLayout(), kInfoDefaults, kInfoTitles);
  // The rows are now columns 1, 0, 2, 3, 4, so the two calls below reach column 2 through row 2
  // and column 0 through row 1.
  choice.MoveUp(1);         // Value, Description, ...
  choice.SetChecked(2, true);   // a hidden Value without width: 100 pixels
  choice.SetChecked(1, false);  // Description hidden
  choice.Finish();
  // Listed by column as {width, position}. Column 0 loses its 300 pixels by being unchecked but
  // keeps its place 1 in the order, and column 1 moves to place 0 with its 200.
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {200, 0}, {100, 2}, {0, 3}, {0, 4}};
  for (std::size_t j = 0; j < expected.size(); ++j) {
    EXPECT_EQ(choice.Layout()[j].Width, expected[j].first) << j;
    EXPECT_EQ(choice.Layout()[j].Position, expected[j].second) << j;
  }
}

// A refused text leaves the last good width of 250 in place. Leading blanks and zeros are
// accepted, as in " 007", but blanks alone are no number.
TEST(ColumnChoiceTest, TypedWidthOnlyFromOneToNineHundredNinetyNine) {
  ColumnChoice choice = Started(InfoLayout(), kInfoDefaults, kInfoTitles);
  EXPECT_TRUE(choice.SetTypedWidth(1, u"250"));
  EXPECT_EQ(choice.Width(1), 250);
  for (TextView typed : {u"0", u"", u"1000", u"12a", u"-5", u"  "}) {
    EXPECT_FALSE(choice.SetTypedWidth(1, typed)) << ToUtf8(typed);
    EXPECT_EQ(choice.Width(1), 250);
  }
  EXPECT_FALSE(choice.SetTypedWidth(9, u"50"));
  EXPECT_EQ(ParseTypedWidth(u" 007"), 7);
  EXPECT_EQ(ParseTypedWidth(u"999"), 999);

  // A width typed for a column that ends unchecked is lost.
  choice.SetTypedWidth(2, u"300");
  // Row 2 is unchecked and typing a width did not check it, so Finish writes 0 in place of the
  // 300.
  choice.Finish();
  EXPECT_EQ(choice.Layout()[2].Width, 0);
}

// Shown is the stored width times dpi / 96, rounded: 101 at 144 dpi is 151.5, shown as 152. Typing
// goes the other way, and the range of 1 to 999 applies to the stored value: at 192 dpi 1998 gives
// 999, while 1999 gives 999.5, rounds to 1000 and is refused. A typed 1 at 288 dpi would round to
// 0 but is stored as 1, whereas a typed 0 is refused.
TEST(ColumnChoiceTest, WidthsAreShownAndTypedInPixelsAtTheDpiAndKeptAsAt96) {
  struct Case {
    int Dpi;
    int Shown;  // of the column stored as 101
    const char16_t* Typed;
    int Stored;  // 0: refused, the 101 kept
    int Digits;
  };
  const Case cases[] = {
      {96, 101, u"250", 250, 3},   {192, 202, u"200", 100, 4}, {192, 202, u"301", 151, 4},
      {288, 303, u"1", 1, 4},      {192, 202, u"1998", 999, 4}, {192, 202, u"1999", 0, 4},
      {144, 152, u"0", 0, 4},      {120, 126, u"1249", 999, 4}, {96, 101, u"1000", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Dpi << " " << ToUtf8(c.Typed));
    ColumnChoice choice = Started(InfoLayout(), kInfoDefaults, kInfoTitles);
    // Typed before SetDpi, while pixels still count as at 96 dpi, so exactly 101 is stored.
    choice.SetTypedWidth(1, u"101");
    choice.SetDpi(c.Dpi);
    EXPECT_EQ(choice.ShownWidth(1), c.Shown);
    // The widest column, 999, is 1249 pixels at 120 dpi, so the higher resolutions need a fourth
    // digit.
    EXPECT_EQ(choice.TypedDigits(), c.Digits);
    EXPECT_EQ(choice.SetTypedWidth(1, c.Typed), c.Stored != 0);
    EXPECT_EQ(choice.Width(1), c.Stored != 0 ? c.Stored : 101);
  }
}

TEST(ColumnChoiceTest, DefaultsRestoreIndexOrderAndDefaultWidths) {
  const std::vector<int> log_defaults = {120, 110, 100, 100, 100, 100, 100};
  const std::vector<std::optional<Text>> titles = {u"Event Time", u"Power State", u"% Capacity",
                                                   u"Capacity Value", u"Rate", u"Voltage", u"Event Type"};
  // The start is the reverse of the defaults, with columns 0 and 3 hidden, so order, checks and
  // widths all have to change.
  ColumnChoice choice =
      Started({{0, 6}, {50, 5}, {60, 4}, {0, 3}, {70, 2}, {80, 1}, {90, 0}}, log_defaults, titles);
  choice.RestoreDefaults(titles);
  EXPECT_EQ(RowColumns(choice), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // All seven default widths are above 0, so all rows come back checked.
  EXPECT_EQ(RowChecks(choice), std::vector<bool>(7, true));
  choice.Finish();
  for (std::size_t j = 0; j < 7; ++j) {
    EXPECT_EQ(choice.Layout()[j].Width, log_defaults[j]);
    EXPECT_EQ(choice.Layout()[j].Position, static_cast<int>(j));
  }
}

// Finish does not insist on a visible column: a layout with all widths 0 is a valid result.
TEST(ColumnChoiceTest, EverythingUncheckedHidesEveryColumn) {
  ColumnChoice choice = Started(InfoLayout(), kInfoDefaults, kInfoTitles);
  for (int row = 0; row < 5; ++row) choice.SetChecked(row, false);
  choice.Finish();
  for (const ColumnLayoutEntry& entry : choice.Layout()) EXPECT_EQ(entry.Width, 0);
}

}  // namespace
}  // namespace ohm
