/*
 * Checks the arithmetic that lays out a properties dialog, using plain rectangles and no window.
 * PlanPropertiesRows widens or narrows the label and value templates and sets the distance between
 * rows. FitPropertiesDialog then sizes the window for the rows, and PlaceOkButton puts the button
 * at the bottom of the client area.
 */
#include <gtest/gtest.h>

#include "itemlist/properties_layout.h"

namespace ohm {
namespace {

// The templates as a dialog font of 6 by 13 pixels places them.
constexpr PixelRect kLabel{11, 13, 101, 29};
constexpr PixelRect kValue{104, 11, 476, 32};

TEST(PropertiesLayoutTest, LabelsTakeTheWidestTitlePlusTenAndBoxesKeepTheirRightEdge) {
  // The label grows from 90 to 120 + 10 = 130 pixels, and the box gives up the same 40 on its
  // left. Boxes are 21 tall, so the step is 25.
  const PropertiesRows rows = PlanPropertiesRows(kLabel, kValue, 120, 1, 4);
  EXPECT_EQ(rows.Label.Width(), 130);
  EXPECT_EQ(rows.Label.Left, kLabel.Left);
  EXPECT_EQ(rows.Value.Left, kValue.Left + 40);
  EXPECT_EQ(rows.Value.Right, kValue.Right);
  EXPECT_EQ(rows.Step, kValue.Height() + 4);
  EXPECT_EQ(rows.ValueAt(3).Top, kValue.Top + 3 * (kValue.Height() + 4));
  EXPECT_EQ(rows.LabelAt(2).Bottom, kLabel.Bottom + 2 * rows.Step);

  // Narrower titles narrow the labels; a title wider than the form leaves an empty box.
  EXPECT_EQ(PlanPropertiesRows(kLabel, kValue, 20, 1, 4).Value.Left, kValue.Left - 60);
  // The box's left edge would move to 924, past its right edge at 476, so the width stops at 0
  // instead of going negative.
  const PropertiesRows wide = PlanPropertiesRows(kLabel, kValue, 900, 1, 4);
  EXPECT_EQ(wide.Value.Width(), 0);
}

TEST(PropertiesLayoutTest, WithoutMeasuresTheTemplatesStayAndTheFactorStretchesBoxes) {
  // A widest title of -1 stands for no measurement. The factor 2 makes boxes 42 tall and the step
  // 48.
  const PropertiesRows rows = PlanPropertiesRows(kLabel, kValue, -1, 2, 6);
  EXPECT_EQ(rows.Label.Width(), kLabel.Width());
  EXPECT_EQ(rows.Value.Left, kValue.Left);
  EXPECT_EQ(rows.Value.Height(), 2 * kValue.Height());
  EXPECT_EQ(rows.Step, 2 * kValue.Height() + 6);
}

TEST(PropertiesLayoutTest, DialogFitsItsRowsAndOkSitsBelowThem) {
  const PixelRect window{100, 50, 600, 450};  // 400 tall, 22 of them caption and frame
  const PixelRect client{0, 0, 494, 378};
  const PixelRect ok{400, 340, 475, 363};  // 23 tall
  const PixelSize size = FitPropertiesDialog(window, client, ok, 5 * 25);
  EXPECT_EQ(size.Width, 501);
  EXPECT_EQ(size.Height, 22 + 23 + 125 + 21);
  EXPECT_EQ(FitPropertiesDialog(window, client, ok, 7 * 25).Height - size.Height, 2 * 25);

  // The fitted height of 191 less 22 for caption and frame leaves a client height of 169, which
  // puts the button's top at 141.
  const PixelRect placed = PlaceOkButton(ok, 169);
  EXPECT_EQ(placed.Top, 169 - 23 - 5);
  EXPECT_EQ(placed.Left, ok.Left);
  EXPECT_EQ(placed.Width(), ok.Width() + 1);
  EXPECT_EQ(placed.Height(), ok.Height() + 1);
}

}  // namespace
}  // namespace ohm
