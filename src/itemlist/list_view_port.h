// What ItemList asks of a report-style list view. The Win32 adapter passes
// it to a SysListView32 control; the in-memory model follows the same
// semantics so that the list logic can be tested without a window.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "core/text.h"

namespace ohm {

// The values of the list-view constants, so that portable code can use them.
namespace lv {
inline constexpr std::uint32_t kFocused = 0x0001;   // LVIS_FOCUSED
inline constexpr std::uint32_t kSelected = 0x0002;  // LVIS_SELECTED
inline constexpr std::uint32_t kOverlayMask = 0x0F00;  // LVIS_OVERLAYMASK
inline constexpr std::uint32_t kStateImageMask = 0xF000;

inline constexpr std::uint32_t kExGridLines = 0x00000001;       // LVS_EX_GRIDLINES
inline constexpr std::uint32_t kExHeaderDragDrop = 0x00000010;  // LVS_EX_HEADERDRAGDROP
inline constexpr std::uint32_t kExFullRowSelect = 0x00000020;   // LVS_EX_FULLROWSELECT
inline constexpr std::uint32_t kExInfoTip = 0x00000400;         // LVS_EX_INFOTIP
inline constexpr std::uint32_t kExDoubleBuffer = 0x00010000;    // LVS_EX_DOUBLEBUFFER

// Custom-draw stages and answers.
inline constexpr std::uint32_t kPrePaint = 0x00000001;      // CDDS_PREPAINT
inline constexpr std::uint32_t kItem = 0x00010000;          // CDDS_ITEM
inline constexpr std::uint32_t kSubItem = 0x00020000;       // CDDS_SUBITEM
inline constexpr std::uint32_t kItemPrePaint = kItem | kPrePaint;
inline constexpr std::uint32_t kDoDefault = 0x00000000;     // CDRF_DODEFAULT
inline constexpr std::uint32_t kNewFont = 0x00000002;       // CDRF_NEWFONT
inline constexpr std::uint32_t kNotifyItemDraw = 0x00000020;     // CDRF_NOTIFYITEMDRAW
inline constexpr std::uint32_t kNotifySubItemDraw = 0x00000020;  // CDRF_NOTIFYSUBITEMDRAW

// An insert position after the last row, however many rows there are: a
// position inside the list (65535, say) would put later rows above earlier ones.
inline constexpr int kAppend = std::numeric_limits<int>::max();
}  // namespace lv

// The parts of a custom-draw notification that the lists read and change.
struct CustomDrawRecord {
  std::uint32_t Stage = 0;
  int Row = 0;                  // dwItemSpec
  std::intptr_t Param = 0;      // lItemlParam
  int SubItem = 0;
  std::uint32_t TextColour = 0;
  std::uint32_t BackgroundColour = 0;
};

// Compares the parameters of two rows, as LVM_SORTITEMS does.
using RowComparator = int (*)(std::intptr_t a, std::intptr_t b, void* context);

class ListViewPort {
 public:
  virtual ~ListViewPort() = default;

  // Columns.
  virtual bool InsertColumn(int index, int width, TextView title) = 0;
  // Width and display position; false when the control has no such column.
  virtual bool GetColumn(int index, int& width, int& order) = 0;
  // Sets the display position, and the width too when it is not null.
  virtual void SetColumn(int index, const int* width, int order) = 0;
  virtual void AutoSizeColumn(int index) = 0;
  // The width of a text in the list's font, at 96 DPI like the widths, rounded up.
  virtual int TextWidth(TextView text) = 0;
  // The small image list of the rows and the header's list of sort arrows
  // (image 0 ascending, 1 descending).
  virtual void CreateImageLists() = 0;
  // Whether the header has the list of sort-arrow images.
  virtual bool HasHeaderImages() = 0;
  // Shows the image at the right of the column's title; -1 removes it.
  virtual void SetHeaderImage(int index, int image) = 0;

  // Rows. Rows are positions in the control's current order.
  virtual int InsertRow(int position, const char16_t* text, int image, std::intptr_t param,
                        int indent, int overlay) = 0;
  virtual bool DeleteRow(int row) = 0;
  virtual void DeleteAllRows() = 0;
  virtual int RowCount() = 0;
  // Copies the cell text, cut and terminated; returns its length.
  virtual std::size_t GetCellText(int row, int column, std::span<char16_t> buffer) = 0;
  virtual void SetCellText(int row, int column, const char16_t* text) = 0;
  virtual bool GetRowParam(int row, std::intptr_t& param) = 0;
  // Image index and overlay index (-1 for none); false when there is no such row.
  virtual bool GetRowImage(int row, int& image, int& overlay) = 0;
  virtual void SetRowImage(int row, int image, int overlay) = 0;
  virtual std::uint32_t GetRowState(int row, std::uint32_t mask) = 0;
  // row -1: every row.
  virtual void SetRowState(int row, std::uint32_t state, std::uint32_t mask) = 0;
  virtual int SelectedCount() = 0;
  // The next row after start (-1: from the top) having all the state bits.
  virtual int NextRow(int start, std::uint32_t state) = 0;
  virtual void EnsureVisible(int row) = 0;
  virtual void Sort(RowComparator comparator, void* context) = 0;

  virtual std::uint32_t ExtendedStyle() = 0;
  virtual void SetExtendedStyle(std::uint32_t style) = 0;
  virtual void SetFocus() = 0;
};

}  // namespace ohm
