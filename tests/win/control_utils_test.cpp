// Menu, check box, combo and edit helpers on controls made with CreateWindowExW.
#include <windows.h>

#include <gtest/gtest.h>

#include "gui/control_utils_win32.h"

namespace ohm {
namespace {

// The check box helpers take an id, so these two are free to choose. The combo and edit helpers
// take just the dialog, so those controls must be created with kLogFormatCombo and
// kLogFileNameEdit.
constexpr int kCheckBox = 1005;
constexpr int kTriState = 1006;

class ControlUtilsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Any window can be the parent here, because GetDlgItem and its relatives find a child by its
    // id and need no dialog template.
    dialog_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog_, nullptr);
    Child(L"BUTTON", BS_AUTOCHECKBOX, kCheckBox);
    Child(L"BUTTON", BS_AUTO3STATE, kTriState);
    combo_ = Child(L"COMBOBOX", CBS_DROPDOWNLIST, kLogFormatCombo);
    Child(L"EDIT", ES_AUTOHSCROLL, kLogFileNameEdit);
  }
  // The child controls are destroyed with their parent.
  void TearDown() override { DestroyWindow(dialog_); }

  // For a child window the menu argument of CreateWindowExW carries the control id.
  HWND Child(const wchar_t* cls, DWORD style, int id) {
    HWND child = CreateWindowExW(0, cls, L"", WS_CHILD | style, 0, 0, 100, 100, dialog_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_NE(child, nullptr);
    return child;
  }

  HWND dialog_ = nullptr;
  HWND combo_ = nullptr;
};

TEST_F(ControlUtilsTest, CheckBoxesReadCheckedOnly) {
  SetCheckBox(dialog_, kCheckBox, true);
  EXPECT_TRUE(GetCheckBox(dialog_, kCheckBox));
  SetCheckBox(dialog_, kCheckBox, false);
  EXPECT_FALSE(GetCheckBox(dialog_, kCheckBox));
  // The indeterminate state is set by message, since SetCheckBox takes just true or false. It must
  // read as not checked.
  SendDlgItemMessageW(dialog_, kTriState, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_FALSE(GetCheckBox(dialog_, kTriState));
}

TEST_F(ControlUtilsTest, LogFormatComboSelectsByNumber) {
  EXPECT_EQ(SelectedLogFormat(dialog_), 0) << "nothing selected yet";
  // The result is the index of the new item, the last argument the number it is later selected by.
  // The number 4 is added twice on purpose for the check below.
  EXPECT_EQ(AddComboItem(combo_, u"Tab Delimited", 2), 0);
  EXPECT_EQ(AddComboItem(combo_, u"Comma Delimited", 4), 1);
  EXPECT_EQ(AddComboItem(combo_, u"Comma again", 4), 2);

  EXPECT_TRUE(SelectLogFormat(dialog_, 4));
  EXPECT_EQ(SendMessageW(combo_, CB_GETCURSEL, 0, 0), 1) << "the first item with the number";
  EXPECT_EQ(SelectedLogFormat(dialog_), 4);

  EXPECT_FALSE(SelectLogFormat(dialog_, 9));
  EXPECT_EQ(SendMessageW(combo_, CB_GETCURSEL, 0, 0), 1) << "a missing number changes nothing";
  EXPECT_TRUE(SelectLogFormat(dialog_, 2));
  EXPECT_EQ(SelectedLogFormat(dialog_), 2);
}

TEST_F(ControlUtilsTest, LogFileNameIsReadUpToAPath) {
  SetLogFileName(dialog_, u"C:\\logs\\battery.log");
  EXPECT_EQ(GetLogFileName(dialog_), u"C:\\logs\\battery.log");
  const Text long_name(300, u'x');
  SetLogFileName(dialog_, long_name);
  // One of the kPathChars places goes to the terminating null.
  EXPECT_EQ(GetLogFileName(dialog_), long_name.substr(0, kPathChars - 1));
}

TEST_F(ControlUtilsTest, EditControlsAreKnownByClass) {
  EXPECT_TRUE(IsEditControl(GetDlgItem(dialog_, kLogFileNameEdit)));
  EXPECT_FALSE(IsEditControl(GetDlgItem(dialog_, kCheckBox)));
  EXPECT_FALSE(IsEditControl(combo_));
  EXPECT_FALSE(IsEditControl(nullptr));
}

TEST(CheckMenuCommandTest, TicksTheCommandOnThatPopup) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  HMENU view = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 100, L"Save");
  AppendMenuW(view, MF_STRING, 200, L"Grid Lines");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"View");
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, bar, nullptr,
                                nullptr);
  ASSERT_NE(window, nullptr);

  // The second argument is the popup's position in the bar: 0 is File, 1 is View, where command
  // 200 lives.
  CheckMenuCommand(window, 1, 200, true);
  EXPECT_TRUE(GetMenuState(view, 200, MF_BYCOMMAND) & MF_CHECKED);
  CheckMenuCommand(window, 1, 200, false);
  EXPECT_FALSE(GetMenuState(view, 200, MF_BYCOMMAND) & MF_CHECKED);
  // Another popup's position: the command is not there, nothing changes.
  CheckMenuCommand(window, 0, 200, true);
  EXPECT_FALSE(GetMenuState(view, 200, MF_BYCOMMAND) & MF_CHECKED);
  // The menu bar belongs to the window and is destroyed with it, popups included.
  DestroyWindow(window);
}

}  // namespace
}  // namespace ohm
