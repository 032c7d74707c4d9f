#include "itemlist/column_fit.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(ColumnFitTest, TheTitleWithItsArrowOrTheWidestCellWithItsImage) {
  struct Case {
    int Table;
    ColumnTexts Texts;
    bool First;
    int Fitted;
  };
  const Case cases[] = {
      {120, {60, 140}, true, 140 + kCellMargins + kImageRoom + kImageGap},  // the cell and the row image
      {120, {60, 140}, false, 140 + kCellMargins},
      {50, {80, 10}, false, 80 + kHeaderMargins + kImageGap + kImageRoom},  // the title and the arrow
      {300, {80, 140}, true, 300},                                         // the table's is wide enough
      {0, {80, 140}, true, 0},                                             // hidden stays hidden
      {100, {0, 0}, false, 100},                                           // nothing measured
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittedDefaultWidth(c.Table, c.Texts, c.First), c.Fitted)
        << c.Table << " " << c.Texts.Title << " " << c.Texts.Widest << " " << c.First;
  }
}

}  // namespace
}  // namespace ohm
