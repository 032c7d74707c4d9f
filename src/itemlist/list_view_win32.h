// The list-view port over a SysListView32 control.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "itemlist/list_view_port.h"

namespace ohm {

class ListViewControl : public ListViewPort {
 public:
  explicit ListViewControl(HWND control) : control_(control) {}
  HWND Handle() const { return control_; }

  // Widths pass through the port at 96 DPI and reach the control scaled to
  // this DPI. Changing it re-scales the columns and makes the images anew at
  // the size nearest the DPI.
  void SetDpi(int dpi);
  int Dpi() const { return dpi_; }
  // The side of the row images.
  int ImageSize() const;

  bool InsertColumn(int index, int width, TextView title) override;
  bool GetColumn(int index, int& width, int& order) override;
  void SetColumn(int index, const int* width, int order) override;
  void AutoSizeColumn(int index) override;
  int TextWidth(TextView text) override;
  void CreateImageLists() override;
  bool HasHeaderImages() override;
  void SetHeaderImage(int index, int image) override;

  int InsertRow(int position, const char16_t* text, int image, std::intptr_t param, int indent,
                int overlay) override;
  bool DeleteRow(int row) override;
  void DeleteAllRows() override;
  int RowCount() override;
  std::size_t GetCellText(int row, int column, std::span<char16_t> buffer) override;
  void SetCellText(int row, int column, const char16_t* text) override;
  bool GetRowParam(int row, std::intptr_t& param) override;
  bool GetRowImage(int row, int& image, int& overlay) override;
  void SetRowImage(int row, int image, int overlay) override;
  std::uint32_t GetRowState(int row, std::uint32_t mask) override;
  void SetRowState(int row, std::uint32_t state, std::uint32_t mask) override;
  int SelectedCount() override;
  int NextRow(int start, std::uint32_t state) override;
  void EnsureVisible(int row) override;
  void Sort(RowComparator comparator, void* context) override;
  std::uint32_t ExtendedStyle() override;
  void SetExtendedStyle(std::uint32_t style) override;
  void SetFocus() override;

 private:
  HWND control_;
  int dpi_ = 96;
  bool images_made_ = false;
  // Made by an earlier CreateImageLists, to be replaced by the next one.
  HIMAGELIST small_images_ = nullptr;
};

}  // namespace ohm
