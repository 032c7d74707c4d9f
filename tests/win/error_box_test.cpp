// The system's error texts and the error box, shown through the hook.
#include <windows.h>

#include <gtest/gtest.h>

#include "gui/error_box_win32.h"
#include "platform/win32/file_handles_win32.h"

namespace ohm {
namespace {

struct CapturedBox {
  HWND owner = nullptr;
  Text text;
  Text caption;
  UINT type = 0;
  int calls = 0;
};
CapturedBox g_box;

int WINAPI CaptureBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  g_box.owner = owner;
  g_box.text = U(text);
  g_box.caption = U(caption);
  g_box.type = type;
  ++g_box.calls;
  return IDOK;
}

class ErrorBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    g_box = CapturedBox{};
    SetMessageBoxHook(&CaptureBox);
  }
  void TearDown() override { SetMessageBoxHook(nullptr); }
};

TEST_F(ErrorBoxTest, ErrorTextIsTheSystemMessageWithItsLineEnd) {
  const Text denied = GetErrorText(ERROR_ACCESS_DENIED);
  EXPECT_NE(denied.find(u"ccess"), Text::npos) << ToUtf8(denied);
  ASSERT_GE(denied.size(), 2u);
  EXPECT_EQ(denied.substr(denied.size() - 2), u"\r\n");
}

TEST_F(ErrorBoxTest, AMessageWithInsertsIsShownWithThemUnfilled) {
  // "%1 is not a valid Win32 application." and the like: no arguments are given.
  const Text text = GetErrorText(ERROR_BAD_EXE_FORMAT);
  EXPECT_NE(text, u"Unknown Error");
  EXPECT_NE(text.find(u"%1"), Text::npos) << ToUtf8(text);
}

TEST_F(ErrorBoxTest, CodesWithoutMessageAreUnknown) {
  EXPECT_EQ(GetErrorText(0x2ABCDEF), u"Unknown Error");
  Text text = u"stale";
  EXPECT_FALSE(LookUpErrorText(0x2ABCDEF, text));
  EXPECT_TRUE(text.empty());
}

TEST_F(ErrorBoxTest, NetworkCodesAreLookedUpToo) {
  // Either the network module or the system knows it; the call must not fail on the module.
  const Text text = GetErrorText(2250);  // NERR_UseNotFound
  EXPECT_FALSE(text.empty());
}

TEST_F(ErrorBoxTest, BoxShowsCodeAndTextAsAWarning) {
  ShowErrorBox(ERROR_ACCESS_DENIED, nullptr);
  ASSERT_EQ(g_box.calls, 1);
  EXPECT_EQ(g_box.text, u"Error 5: " + GetErrorText(ERROR_ACCESS_DENIED));
  EXPECT_EQ(g_box.caption, u"Error");
  EXPECT_EQ(g_box.type, static_cast<UINT>(MB_ICONWARNING | MB_OK));
}

TEST_F(ErrorBoxTest, CodeZeroShowsTheLastFailure) {
  HANDLE file = CreateForWrite(u"Z:\\no\\such\\folder\\report.txt");
  ASSERT_EQ(file, INVALID_HANDLE_VALUE);
  const DWORD error = GetLastError();
  ShowErrorBox(0, nullptr);
  ASSERT_EQ(g_box.calls, 1);
  EXPECT_EQ(g_box.text, u"Error " + DecimalText(error) + u": " + GetErrorText(error));
  EXPECT_EQ(g_box.text.rfind(u"Error 3: ", 0), 0u) << ToUtf8(g_box.text);
}

}  // namespace
}  // namespace ohm
