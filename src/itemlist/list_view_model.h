// An in-memory list view with the semantics of the report-style control:
// rows in display order carrying a parameter, cells per column, states,
// columns with width and display order. Used where no window exists.
#pragma once

#include <vector>

#include "itemlist/list_view_port.h"

namespace ohm {

class ListViewModel : public ListViewPort {
 public:
  bool InsertColumn(int index, int width, TextView title) override;
  bool GetColumn(int index, int& width, int& order) override;
  void SetColumn(int index, const int* width, int order) override;
  void AutoSizeColumn(int index) override;
  int TextWidth(TextView text) override;
  void CreateImageLists() override { header_images_ = true; }
  bool HasHeaderImages() override { return header_images_; }
  void SetHeaderImage(int index, int image) override;

  int InsertRow(int position, const char16_t* text, int image, std::intptr_t param, int indent,
                int overlay) override;
  bool DeleteRow(int row) override;
  // Does not add to row_deletes_, which counts successful DeleteRow calls. Columns and their order
  // stay.
  void DeleteAllRows() override { rows_.clear(); }
  int RowCount() override { return static_cast<int>(rows_.size()); }
  std::size_t GetCellText(int row, int column, std::span<char16_t> buffer) override;
  void SetCellText(int row, int column, const char16_t* text) override;
  bool GetRowParam(int row, std::intptr_t& param) override;
  bool GetRowImage(int row, int& image, int& overlay) override;
  void SetRowImage(int row, int image, int overlay) override;
  std::uint32_t GetRowState(int row, std::uint32_t mask) override;
  void SetRowState(int row, std::uint32_t state, std::uint32_t mask) override;
  int SelectedCount() override;
  int NextRow(int start, std::uint32_t state) override;
  // Records the row as given, without checking that it exists.
  void EnsureVisible(int row) override { visible_row_ = row; }
  void Sort(RowComparator comparator, void* context) override;
  std::uint32_t ExtendedStyle() override { return extended_style_; }
  void SetExtendedStyle(std::uint32_t style) override { extended_style_ = style; }
  void SetFocus() override { has_focus_ = true; }

  // What tests look at.
  int HeaderImage(int index) const;
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // Throws std::out_of_range for an index that is no column, unlike HeaderImage, which answers -1.
  const Text& ColumnTitle(int index) const { return columns_.at(static_cast<std::size_t>(index)).Title; }
  int CellWrites() const { return cell_writes_; }
  int RowInserts() const { return row_inserts_; }
  int RowDeletes() const { return row_deletes_; }
  int VisibleRow() const { return visible_row_; }
  bool HasFocus() const { return has_focus_; }

 private:
  struct Column {
    Text Title;
    int Width = 0;
    int Image = -1;
  };
  // One row as the control would hold it; the state combines the focus and selection bits with the
  // overlay index in bits 8 and 9.
  struct Row {
    // Indexed by column index, so a change of display order leaves it alone.
    std::vector<Text> Cells;
    int Image = 0;
    int Indent = 0;
    // The caller's value for the row, handed to the comparator in Sort.
    std::intptr_t Param = 0;
    std::uint32_t State = 0;
  };
  bool ValidRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
  bool ValidColumn(int column) const {
    return column >= 0 && column < static_cast<int>(columns_.size());
  }

  // Indexed by column index. order_ holds each of these indices once, which SetColumn relies on
  // when it erases the one it finds.
  std::vector<Column> columns_;
  std::vector<int> order_;  // column indices, leftmost first
  std::vector<Row> rows_;
  bool header_images_ = false;
  std::uint32_t extended_style_ = 0;
  // The last row given to EnsureVisible, -1 before the first call; inserts, deletes and sorting do
  // not adjust it.
  int visible_row_ = -1;
  bool has_focus_ = false;
  // Counts accepted SetCellText calls, even when the text stays the same; the text given to
  // InsertRow is not counted.
  int cell_writes_ = 0;
  int row_inserts_ = 0;
  int row_deletes_ = 0;
};

}  // namespace ohm
