/*
 * Edits a copy of a list's column layout through rows that each point back to a layout entry by
 * column index. Start loads the layout and the defaults, and Fill makes the rows. Moves and checks
 * then change only the rows, while a typed width goes straight into the layout. Finish writes the
 * row order and the checks back, so the layout matches the rows only after it has run.
 */
#include "itemlist/column_choice.h"

#include <algorithm>
#include <utility>

#include "core/dpi_scale.h"

namespace ohm {

void ColumnChoice::Start(std::span<const ColumnLayoutEntry> layout, std::span<const int> default_widths) {
  layout_.assign(layout.begin(), layout.end());
  defaults_.assign(layout_.size(), 0);
  for (std::size_t j = 0; j < defaults_.size() && j < default_widths.size(); ++j) defaults_[j] = default_widths[j];
  rows_.clear();
}

void ColumnChoice::Fill(std::span<const std::optional<Text>> titles) {
  rows_.clear();
  const int count = static_cast<int>(layout_.size());
  for (int p = 0; p < count; ++p) {
    for (int j = 0; j < count; ++j) {
      ColumnLayoutEntry& entry = layout_[static_cast<std::size_t>(j)];
      if (entry.Position != p) continue;
      // The check is taken from the width before the next step replaces a 0; the other way round,
      // a hidden column with a default width would come up checked.
      if (static_cast<std::size_t>(j) < titles.size() && titles[static_cast<std::size_t>(j)])
        rows_.push_back({j, *titles[static_cast<std::size_t>(j)], entry.Width > 0});
      if (entry.Width == 0) entry.Width = static_cast<std::int16_t>(defaults_[static_cast<std::size_t>(j)]);
    }
  }
}

void ColumnChoice::RestoreDefaults(std::span<const std::optional<Text>> titles) {
  for (std::size_t j = 0; j < layout_.size(); ++j) {
    layout_[j].Position = static_cast<std::int16_t>(j);
    layout_[j].Width = static_cast<std::int16_t>(defaults_[j]);
  }
  Fill(titles);
}

int ColumnChoice::MoveUp(int row) {
  if (!IsRow(row) || row == 0) return row;
  std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row - 1)]);
  return row - 1;
}

int ColumnChoice::MoveDown(int row) {
  if (!IsRow(row) || !IsRow(row + 1)) return row;
  std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row + 1)]);
  return row + 1;
}

void ColumnChoice::SetChecked(int row, bool checked) {
  if (IsRow(row)) rows_[static_cast<std::size_t>(row)].Checked = checked;
}

bool ColumnChoice::SetTypedWidth(int row, TextView typed) {
  // The limit is scaled too, since the text is in pixels at the list's DPI: 150 typed at 144 DPI
  // is stored as 100.
  const std::optional<int> pixels = ParseTypedWidth(typed, ScaleForDpi(kMaxTypedWidth, dpi_));
  if (!IsRow(row) || !pixels) return false;
  // A pixel too narrow for a unit at 96 DPI still leaves the column shown.
  const int width = std::clamp(UnscaleForDpi(*pixels, dpi_), 1, kMaxTypedWidth);
  layout_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)].Column)].Width =
      static_cast<std::int16_t>(width);
  return true;
}

int ColumnChoice::ShownWidth(int row) const { return ScaleForDpi(Width(row), dpi_); }

int ColumnChoice::TypedDigits() const {
  int digits = 1;
  // At 192 DPI the limit is 1998, which goes to 199, 19 and 1, so four digits.
  for (int most = ScaleForDpi(kMaxTypedWidth, dpi_); most >= 10; most /= 10) ++digits;
  return digits;
}

int ColumnChoice::Width(int row) const {
  if (!IsRow(row)) return 0;
  return layout_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)].Column)].Width;
}

void ColumnChoice::Finish() {
  std::vector<bool> placed(layout_.size(), false);
  int position = 0;
  for (const ColumnChoiceRow& row : rows_) {
    ColumnLayoutEntry& entry = layout_[static_cast<std::size_t>(row.Column)];
    entry.Position = static_cast<std::int16_t>(position++);
    if (!row.Checked) {
      entry.Width = 0;
    } else if (entry.Width == 0) {
      entry.Width = kShownWidth;
    }
    placed[static_cast<std::size_t>(row.Column)] = true;
  }
  // Rows for columns 2 and 0 hold positions 0 and 1 by now; a column 1 without a row then gets
  // position 2 and keeps its width.
  for (std::size_t j = 0; j < layout_.size(); ++j) {
    if (!placed[j]) layout_[j].Position = static_cast<std::int16_t>(position++);
  }
}

std::optional<int> ParseTypedWidth(TextView typed, int most) {
  std::size_t i = 0;
  while (i < typed.size() && (typed[i] == u' ' || typed[i] == u'\t')) ++i;
  if (i == typed.size()) return std::nullopt;
  int value = 0;
  for (; i < typed.size(); ++i) {
    if (typed[i] < u'0' || typed[i] > u'9') return std::nullopt;
    value = value * 10 + (typed[i] - u'0');
    // Checked after each digit, so a long run of digits is refused before the value can overflow.
    if (value > most) return std::nullopt;
  }
  if (value < 1) return std::nullopt;
  return value;
}

}  // namespace ohm
