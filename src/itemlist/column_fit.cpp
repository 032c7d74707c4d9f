/*
 * Adds the list view's margins to measured text widths and takes the wider sum: a title of 50
 * needs 88, a first-column cell of 60 needs 98, so 98.
 */
#include "itemlist/column_fit.h"

#include <algorithm>

namespace ohm {

int NeededColumnWidth(const ColumnTexts& texts, bool first_column) {
  const int title = texts.Title > 0 ? texts.Title + kHeaderMargins + kImageGap + kImageRoom : 0;
  int cell = texts.Widest > 0 ? texts.Widest + kCellMargins : 0;
  if (cell > 0 && first_column) cell += kImageRoom + kImageGap;
  return std::max(title, cell);
}

int FittedDefaultWidth(int table_width, const ColumnTexts& texts, bool first_column) {
  if (table_width <= 0) return table_width;
  return std::max(table_width, NeededColumnWidth(texts, first_column));
}

}  // namespace ohm
