#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include "itemlist/find_dialog_win32.h"
#include "itemlist/item_list.h"
#include "itemlist/row_block.h"

namespace ohm {
namespace {

class Row : public ListItem {
 public:
  const char16_t* GetText(int, std::span<char16_t>) const override { return u""; }
};
class RowList : public ItemList {
 public:
  RowStorage& ItemStorage() override { return rows_; }
  const RowStorage& ItemStorage() const override { return rows_; }

 private:
  RowBlock<Row> rows_;
};

TEST(FindDialogTest, OneDialogAtATimeWithTheListsLastTextAskedAgainComesForward) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  RowList list;
  list.Find().SearchText = u"85";
  ASSERT_TRUE(OpenFind(list, owner));
  HWND dialog = FindDialogHandle();
  ASSERT_NE(dialog, nullptr);
  // Asked again: the same dialog comes forward with its text focused.
  SetFocus(owner);
  EXPECT_TRUE(OpenFind(list, owner));
  EXPECT_EQ(FindDialogHandle(), dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 0x480 /* edt1 */));
  wchar_t text[64] = {};
  GetDlgItemTextW(dialog, 0x480 /* edt1 */, text, 64);
  EXPECT_STREQ(text, L"85");
  DestroyWindow(dialog);
  ForgetFindDialog();
  EXPECT_TRUE(OpenFind(list, owner));
  DestroyWindow(FindDialogHandle());
  ForgetFindDialog();
  DestroyWindow(owner);
}

TEST(FindDialogTest, RequestFlagsBecomeTheSearch) {
  wchar_t text[] = L"Value";
  FINDREPLACEW request{};
  request.lpstrFindWhat = text;
  request.Flags = FR_MATCHCASE | FR_WHOLEWORD;
  FindRequest find = FindRequestFrom(request);
  EXPECT_EQ(find.SearchText, u"Value");
  // FR_DOWN is not among the flags, so the search goes upwards.
  EXPECT_FALSE(find.Down);
  EXPECT_TRUE(find.MatchCase);
  EXPECT_TRUE(find.WholeWord);
}

}  // namespace
}  // namespace ohm
