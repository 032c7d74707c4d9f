// How wide a list column must be for its texts. Widths are at 96 DPI, as the
// list-view port takes them; text widths come measured in the list's font.
#pragma once

namespace ohm {

// The room a list view gives around texts, at 96 DPI.
inline constexpr int kCellMargins = 12;    // both sides of a cell's text
inline constexpr int kHeaderMargins = 12;  // both sides of a title
inline constexpr int kImageGap = 6;        // beside a row image or a sort arrow
// The row image and the sort arrow: 16 pixels at 96 DPI, a little more where
// the nearest image size is larger than 16 scaled (24 at 120 DPI).
inline constexpr int kImageRoom = 20;

struct ColumnTexts {
  int Title = 0;   // the header's title
  int Widest = 0;  // the widest cell, or a sample of the widest kind
};

// The title with room for the sort arrow, or the widest cell (after the row
// image in the first column), whichever is wider.
int NeededColumnWidth(const ColumnTexts& texts, bool first_column);
// A default width: the table's, widened to what the texts need. A column that
// starts hidden (width 0) stays hidden.
int FittedDefaultWidth(int table_width, const ColumnTexts& texts, bool first_column);

}  // namespace ohm
