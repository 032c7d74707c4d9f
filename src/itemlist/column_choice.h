// What the column settings dialog edits: one row per column in display
// order, each checked when the column is to be visible, over a copy of the
// list's column layout. Nothing reaches the list before Finish.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/text.h"
#include "itemlist/column_def.h"

namespace ohm {

struct ColumnChoiceRow {
  int Column = 0;
  Text Title;
  bool Checked = false;
};

class ColumnChoice {
 public:
  static constexpr int kMaxTypedWidth = 999;
  // A column shown again with no width of its own.
  static constexpr int kShownWidth = 100;

  // The layout as the control has it and every column's default width (0: starts hidden).
  void Start(std::span<const ColumnLayoutEntry> layout, std::span<const int> default_widths);
  // One row per column, in display order; a column whose title could not be read gets
  // none. A hidden column takes its default width, so that it comes back at that width.
  void Fill(std::span<const std::optional<Text>> titles);
  // Every column at its own index with its default width; the rows are made again.
  void RestoreDefaults(std::span<const std::optional<Text>> titles);

  // Swap the row with its neighbour; the row's new index (the same when it cannot move).
  int MoveUp(int row);
  int MoveDown(int row);
  void SetChecked(int row, bool checked);
  // Widths are stored as at 96 DPI, like the settings keep them, and shown
  // and typed in pixels at the list's DPI.
  void SetDpi(int dpi) { dpi_ = dpi; }
  // A typed width of 1 pixel to 999 at 96 DPI (scaled); anything else changes nothing.
  bool SetTypedWidth(int row, TextView typed);
  int Width(int row) const;
  int ShownWidth(int row) const;
  // The digits the widest width that may be typed has.
  int TypedDigits() const;

  // Row r's column takes position r; unchecked columns get width 0, checked ones
  // without a width get 100. Columns without a row take the places after the rows,
  // so that every position is held exactly once.
  void Finish();

  std::span<const ColumnChoiceRow> Rows() const { return rows_; }
  std::span<const ColumnLayoutEntry> Layout() const { return layout_; }

 private:
  bool IsRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

  std::vector<ColumnLayoutEntry> layout_;
  std::vector<int> defaults_;
  std::vector<ColumnChoiceRow> rows_;
  int dpi_ = 96;
};

// The value of a width typed into the edit: digits only (leading blanks allowed),
// 1 to most; nothing for any other text.
std::optional<int> ParseTypedWidth(TextView typed, int most = ColumnChoice::kMaxTypedWidth);

}  // namespace ohm
