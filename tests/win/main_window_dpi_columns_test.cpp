// Columns that fit their texts at the display's DPI (run at 96, 144 and 192
// by tests/dpi_test.sh, like main_window_dpi_test.cpp).
#include "main_window_fixture.h"

#include "core/dpi_scale.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Measures columns and cells of the open window's lists in pixels and compares them with the width
// the same list view gives for the text. Both sides come from the running control, so the checks
// hold at whichever DPI the run has. Margins adds the scaled space that must be left beside the
// text. Each test calls Open first, because the views and the window's DPI come from the opened
// window.
class MainWindowDpiColumnsTest : public MainWindowTest {
 protected:
  int TextWidth(HWND view, const Text& text) {
    return static_cast<int>(SendMessageW(view, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(W(text))));
  }
  Text Cell(HWND view, int row, int column) {
    // The row's cells are joined by bars. For "a|b|c" and column 1, start moves from 0 to 2, the
    // next bar is at 3, and the result is "b". The last column has no bar after it and takes the
    // rest. The column must exist in the row.
    const Text text = RowText(view, row);
    std::size_t start = 0;
    for (int c = 0; c < column; ++c) start = text.find(u'|', start) + 1;
    return text.substr(start, text.find(u'|', start) - start);
  }
  int ColumnWidth(HWND view, int column) {
    return static_cast<int>(SendMessageW(view, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  }
  // The room a cell's text has: its label's rectangle, less the list's margins.
  int LabelWidth(HWND view, int row, int column) {
    RECT label{};
    // The message reads its input from the rectangle it fills: top holds the column and left the
    // kind of rectangle wanted.
    label.top = column;
    label.left = LVIR_LABEL;
    SendMessageW(view, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
    return label.right - label.left;
  }
  // 12 pixels at 96 DPI, hence 18 at 144 and 24 at 192.
  int Margins() { return ScaleForDpi(12, window_->Dpi()); }
};

TEST_F(MainWindowDpiColumnsTest, EventTimeIsWholeInItsColumn) {
  Open(u"/nosaveload");
  HWND view = window_->LogView();
  ASSERT_GT(Rows(view), 0);
  const Text time = Cell(view, 0, 0);
  ASSERT_FALSE(time.empty());
  EXPECT_GE(LabelWidth(view, 0, 0), TextWidth(view, time) + Margins()) << "event time " << W(time);
}

TEST_F(MainWindowDpiColumnsTest, StoredWidthsOutweighTheFittedOnes) {
  // Event Time at 60 and the rest as they come.
  Open(u"", "[General]\r\nColumns=3C 00 00 00 6E 00 01 00 64 00 02 00 64 00 03 00 64 00 04 00 64 00 05 00 64 00 06 00\r\n");
  // Stored widths are in 96 DPI units, so 60 becomes 90 pixels at 144 DPI.
  EXPECT_EQ(ColumnWidth(window_->LogView(), 0), ScaleForDpi(60, window_->Dpi()));
}

TEST_F(MainWindowDpiColumnsTest, AutoSizedColumnsShowEveryTitleWhole) {
  Open(u"/nosaveload");
  for (WORD page : {IDM_SHOW_INFO, IDM_SHOW_LOG}) {
    Command(page);
    HWND view = page == IDM_SHOW_INFO ? window_->InfoView() : window_->LogView();
    HWND header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < columns; ++c) {
      // Shown columns are squeezed to 5 pixels, so that a sufficient width afterwards can only
      // come from the command. Hidden ones, with width 0, are left alone.
      if (ColumnWidth(view, c) > 0) SendMessageW(view, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), 5);
    }
    Command(IDM_AUTO_SIZE_COLUMNS, 1);
    for (int c = 0; c < columns; ++c) {
      wchar_t title[128] = {};
      HDITEMW item{};
      item.mask = HDI_TEXT | HDI_FORMAT;
      item.pszText = title;
      item.cchTextMax = 128;
      SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&item));
      const int width = ColumnWidth(view, c);
      if (width == 0) continue;  // hidden
      EXPECT_GE(width, TextWidth(view, Text(U(title))) + Margins()) << page << " " << c;
      EXPECT_GT(width, 5) << page << " " << c;
    }
  }
}

TEST_F(MainWindowDpiColumnsTest, TheFirstWindowShowsTheLongestLabelWhole) {
  Open(u"/nosaveload");
  HWND view = window_->InfoView();
  const int row = FindRow(view, u"Remaining battery time for the current activity (Estimated)");
  ASSERT_GE(row, 0);
  EXPECT_GE(LabelWidth(view, row, 0), TextWidth(view, Cell(view, row, 0)) + Margins());
  RECT label{};
  label.top = 0;
  // For column 0 these bounds span the whole row, so only the left edge is used and the column's
  // own width is added to it.
  label.left = LVIR_BOUNDS;
  SendMessageW(view, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
  RECT client{};
  GetClientRect(view, &client);
  EXPECT_LE(label.left + ColumnWidth(view, 0), client.right);
  RECT window{};
  GetWindowRect(hwnd_, &window);
  MONITORINFO monitor{};
  // GetMonitorInfoW fails unless the size is filled in first.
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor));
  // The work area leaves out the taskbar, so the window must not reach under it.
  EXPECT_GE(window.left, monitor.rcWork.left);
  EXPECT_LE(window.right, monitor.rcWork.right);
  EXPECT_LE(window.bottom, monitor.rcWork.bottom);
}

}  // namespace
}  // namespace ohm::test
