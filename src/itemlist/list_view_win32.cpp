#include "itemlist/list_view_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "core/dpi_scale.h"

namespace ohm {

namespace {
LRESULT Send(HWND control, UINT message, WPARAM w = 0, LPARAM l = 0) {
  return SendMessageW(control, message, w, l);
}
}  // namespace

// Widths go from the old DPI to 96 and on to the new one: 150 pixels at 144 DPI are 100 units and
// become 200 pixels at 192 DPI.
void ListViewControl::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == dpi_) return;
  // The column count comes from the header control; without a header there is nothing to rescale.
  HWND header = reinterpret_cast<HWND>(Send(control_, LVM_GETHEADER));
  const int count = header ? static_cast<int>(Send(header, HDM_GETITEMCOUNT)) : 0;
  for (int i = 0; i < count; ++i) {
    const int width = UnscaleForDpi(static_cast<int>(Send(control_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i))), dpi_);
    Send(control_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(ScaleForDpi(width, dpi), 0));
  }
  // Set only after the loop, which needs the old DPI to unscale, and before the images are made,
  // because ImageSize reads it.
  dpi_ = dpi;
  if (images_made_) CreateImageLists();
}

int ListViewControl::ImageSize() const { return ImageSizeForDpi(dpi_); }

bool ListViewControl::InsertColumn(int index, int width, TextView title) {
  // The message wants zero-terminated text, which a view does not promise, so a copy is held until
  // the control has taken it.
  Text text(title);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.fmt = LVCFMT_LEFT;
  column.cx = ScaleForDpi(width, dpi_);
  column.pszText = const_cast<wchar_t*>(W(text));
  // The control answers with the new column's index, or -1 on failure.
  return Send(control_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
              reinterpret_cast<LPARAM>(&column)) >= 0;
}

bool ListViewControl::GetColumn(int index, int& width, int& order) {
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_ORDER;
  if (!Send(control_, LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)))
    return false;
  width = UnscaleForDpi(column.cx, dpi_);
  order = column.iOrder;
  return true;
}

void ListViewControl::SetColumn(int index, const int* width, int order) {
  LVCOLUMNW column{};
  // The mask names the fields the control reads, so without a width the column keeps the one it
  // has.
  column.mask = LVCF_ORDER;
  column.iOrder = order;
  if (width) {
    column.mask |= LVCF_WIDTH;
    column.cx = ScaleForDpi(*width, dpi_);
  }
  Send(control_, LVM_SETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void ListViewControl::AutoSizeColumn(int index) {
  const auto column = static_cast<WPARAM>(index);
  Send(control_, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(LVSCW_AUTOSIZE, 0));
  const auto contents = static_cast<int>(Send(control_, LVM_GETCOLUMNWIDTH, column));
  // The header's own measure too, but not for the last column, which it
  // would stretch to the list's right edge.
  HWND header = reinterpret_cast<HWND>(Send(control_, LVM_GETHEADER));
  const int count = header ? static_cast<int>(Send(header, HDM_GETITEMCOUNT)) : 0;
  if (index + 1 >= count) return;
  Send(control_, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
  const auto titled = static_cast<int>(Send(control_, LVM_GETCOLUMNWIDTH, column));
  if (titled < contents) Send(control_, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(contents, 0));
}

int ListViewControl::TextWidth(TextView text) {
  if (text.empty()) return 0;
  // Long enough for any cell the lists show; a longer text is measured cut.
  wchar_t copy[512];
  const std::size_t n = std::min(text.size(), std::size(copy) - 1);
  std::copy_n(text.data(), n, copy);
  copy[n] = L'\0';
  const auto pixels = static_cast<int>(Send(control_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(copy)));
  return (pixels * kBaseDpi + dpi_ - 1) / dpi_;
}

void ListViewControl::CreateImageLists() {
  const int size = ImageSize();
  HIMAGELIST small = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 1);
  ImageList_SetImageCount(small, 1);
  Send(control_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));

  // The sort arrows are the header's own (HDF_SORTUP, HDF_SORTDOWN), drawn in
  // its theme's colours: no image list to mask against one face colour.
  if (small_images_) ImageList_Destroy(small_images_);
  small_images_ = small;
  images_made_ = true;
}

bool ListViewControl::HasHeaderImages() { return images_made_ && Send(control_, LVM_GETHEADER) != 0; }

void ListViewControl::SetHeaderImage(int index, int image) {
  HWND header = reinterpret_cast<HWND>(Send(control_, LVM_GETHEADER));
  if (!header) return;
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  // Image 0 is the ascending arrow, any other the descending one.
  item.fmt = HDF_STRING | (image < 0 ? 0 : image == 0 ? HDF_SORTUP : HDF_SORTDOWN);
  Send(header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int ListViewControl::InsertRow(int position, const char16_t* text, int image, std::intptr_t param,
                               int indent, int overlay) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT;
  item.iItem = position;
  item.pszText = const_cast<wchar_t*>(W(text));
  item.iImage = image;
  item.lParam = param;
  item.iIndent = indent;
  // Overlay 2 becomes state 0x200. The state mask confines the change to the overlay bits, and a
  // negative overlay sends no state at all.
  if (overlay >= 0) {
    item.mask |= LVIF_STATE;
    item.state = static_cast<UINT>(overlay) << 8;
    item.stateMask = 0x300;
  }
  // The control returns the position the row really got, which differs from the one asked for with
  // lv::kAppend, or -1 on failure.
  return static_cast<int>(Send(control_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

bool ListViewControl::DeleteRow(int row) { return Send(control_, LVM_DELETEITEM, static_cast<WPARAM>(row)) != 0; }

void ListViewControl::DeleteAllRows() { Send(control_, LVM_DELETEALLITEMS); }

int ListViewControl::RowCount() { return static_cast<int>(Send(control_, LVM_GETITEMCOUNT)); }

std::size_t ListViewControl::GetCellText(int row, int column, std::span<char16_t> buffer) {
  if (buffer.empty()) return 0;
  // Terminated beforehand, so the caller finds an empty string even if the control writes nothing.
  buffer[0] = u'\0';
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = W(buffer.data());
  // This size includes the terminator, so the control cuts longer text to one character less.
  item.cchTextMax = static_cast<int>(buffer.size());
  return static_cast<std::size_t>(
      Send(control_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
}

void ListViewControl::SetCellText(int row, int column, const char16_t* text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(W(text));
  Send(control_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

bool ListViewControl::GetRowParam(int row, std::intptr_t& param) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // On failure the caller's variable keeps its value, so the result has to be checked first.
  if (!Send(control_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return false;
  param = item.lParam;
  return true;
}

bool ListViewControl::GetRowImage(int row, int& image, int& overlay) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE | LVIF_STATE;
  item.iItem = row;
  // The control reports only the state bits named here.
  item.stateMask = LVIS_OVERLAYMASK;
  if (!Send(control_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return false;
  image = item.iImage;
  overlay = static_cast<int>((item.state & LVIS_OVERLAYMASK) >> 8);
  return true;
}

void ListViewControl::SetRowImage(int row, int image, int overlay) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = image;
  if (overlay >= 0) {
    item.mask |= LVIF_STATE;
    item.state = static_cast<UINT>(overlay) << 8;
    item.stateMask = 0x300;
  }
  Send(control_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

std::uint32_t ListViewControl::GetRowState(int row, std::uint32_t mask) {
  return static_cast<std::uint32_t>(Send(control_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
}

void ListViewControl::SetRowState(int row, std::uint32_t state, std::uint32_t mask) {
  // This message takes the row from its first parameter, and -1 there applies the change to all
  // rows, as the port promises.
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  Send(control_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int ListViewControl::SelectedCount() { return static_cast<int>(Send(control_, LVM_GETSELECTEDCOUNT)); }

int ListViewControl::NextRow(int start, std::uint32_t state) {
  // Only the selected and focused bits have a search flag here; other state bits do not narrow the
  // search.
  UINT flags = LVNI_ALL;
  if (state & lv::kSelected) flags |= LVNI_SELECTED;
  if (state & lv::kFocused) flags |= LVNI_FOCUSED;
  return static_cast<int>(Send(control_, LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
}

// FALSE asks for the whole row to be in view, so a partly visible one is scrolled too.
void ListViewControl::EnsureVisible(int row) { Send(control_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE); }

namespace {
// The sort message carries a single value through to its callback, so the comparator and its
// context travel together behind one pointer.
struct SortContext {
  RowComparator Comparator;
  void* Context;
};
// Has the calling convention the control needs, which a RowComparator does not declare. The two
// values are the rows' parameters, not their positions.
int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM context) {
  auto* sort = reinterpret_cast<SortContext*>(context);
  return sort->Comparator(a, b, sort->Context);
}
}  // namespace

void ListViewControl::Sort(RowComparator comparator, void* context) {
  // May live on the stack, because the sort is finished when Send returns.
  SortContext sort{comparator, context};
  Send(control_, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&sort), reinterpret_cast<LPARAM>(&CompareRows));
}

std::uint32_t ListViewControl::ExtendedStyle() {
  return static_cast<std::uint32_t>(Send(control_, LVM_GETEXTENDEDLISTVIEWSTYLE));
}

void ListViewControl::SetExtendedStyle(std::uint32_t style) {
  // Every bit is given, so the mask covers all of them.
  Send(control_, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, style);
}

// The leading :: picks the Windows function; the member of the same name would hide it.
void ListViewControl::SetFocus() { ::SetFocus(control_); }

}  // namespace ohm
