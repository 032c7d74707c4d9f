// The clipboard copy of a UTF-16 report file, through the real clipboard.
#include <windows.h>

#include <gtest/gtest.h>

#include "clipboard_text.h"

#include <string>

#include "platform/platform.h"
#include "platform/win32/file_handles_win32.h"

namespace ohm {
namespace {

// Copies a temporary UTF-16 file through the real clipboard and checks the text, the error code
// and that the clipboard is closed afterwards. The caller opens the clipboard for the owner window
// and CopyFileToClipboard closes it, on success and on failure, so each copy needs a fresh open.
class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    path_ = FileSystem().TempFolder() + u"ohm-clip-" + UnsignedText(GetCurrentProcessId()) + u".txt";
  }
  void TearDown() override {
    DeleteFileW(W(path_));
    DestroyWindow(owner_);
  }

  Text ClipboardText() { return test::ReadClipboardText(owner_); }

  HWND owner_ = nullptr;
  Text path_;
};

TEST_F(ClipboardTest, FileBecomesClipboardText) {
  const Text report = u"Description\tValue\r\nVoltage\t12,450 mV\r\n";
  // An odd trailing byte is cut off with the terminator.
  std::string bytes(reinterpret_cast<const char*>(report.data()), report.size() * 2);
  // The report is 38 characters or 76 bytes, so the file has 77, and the last byte is no whole
  // character.
  bytes += 'x';
  ASSERT_TRUE(FileSystem().ReplaceFileContents(path_, bytes));

  ASSERT_TRUE(OpenClipboard(owner_));
  EXPECT_EQ(CopyFileToClipboard(path_), 0u);
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "the clipboard was left open";
  EXPECT_EQ(ClipboardText(), report);
}

TEST_F(ClipboardTest, MissingFileEmptiesAndClosesTheClipboard) {
  ASSERT_TRUE(OpenClipboard(owner_));
  EmptyClipboard();
  // Three characters and the terminator, 2 bytes each.
  HGLOBAL old = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_NE(old, nullptr);
  memcpy(GlobalLock(old), L"old", 8);
  GlobalUnlock(old);
  // From here on the system owns the block, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, old);
  CloseClipboard();

  ASSERT_TRUE(OpenClipboard(owner_));
  // This test writes no file at the path. The old text must still go, so that a failed copy does
  // not leave stale text to paste.
  EXPECT_EQ(CopyFileToClipboard(path_), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

}  // namespace
}  // namespace ohm
