// A real report-style list view in a real window: what the pages stand on.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The item index travels in the message's WPARAM, so only the sub-item and the buffer are filled
// in. Text beyond 255 characters would be cut.
std::wstring ItemText(HWND list, int item, int sub_item) {
  wchar_t buffer[256] = {};
  LVITEMW lv{};
  lv.iSubItem = sub_item;
  lv.pszText = buffer;
  lv.cchTextMax = 256;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
  return buffer;
}

TEST(GuiSmokeTest, ReportListViewHoldsItsTexts) {
  // The list-view window class must be registered before CreateWindowExW can find it.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&controls));
  HWND frame = CreateWindowExW(0, L"STATIC", L"Ohmbrook test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(frame, nullptr);
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 380,
                              260, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(list, nullptr);
  // A mask of 0 in WPARAM applies the whole style value in LPARAM.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  ShowWindow(frame, SW_SHOW);

  const wchar_t* titles[] = {L"Description", L"Value"};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 150;
    column.pszText = const_cast<wchar_t*>(titles[i]);
    // The message returns the new column's index, or -1 on failure, so comparing with i checks
    // success and order together.
    EXPECT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column)), i);
  }
  const wchar_t* rows[][2] = {{L"Device Name", L"Primary"}, {L"Voltage", L"12,450 mV"}};
  for (int r = 0; r < 2; ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<wchar_t*>(rows[r][0]);
    ASSERT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), r);
    // An insert can only set the text of column 0; the second column needs a message of its own
    // once the row exists.
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = const_cast<wchar_t*>(rows[r][1]);
    SendMessageW(list, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&sub));
  }

  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(ItemText(list, 0, 0), L"Device Name");
  EXPECT_EQ(ItemText(list, 1, 1), L"12,450 mV");
  EXPECT_TRUE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_GRIDLINES);
  // Destroying the frame destroys the list view with it, as its child.
  DestroyWindow(frame);
}

}  // namespace
