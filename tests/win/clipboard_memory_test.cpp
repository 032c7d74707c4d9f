// The clipboard copy hands over movable memory, as SetClipboardData requires;
// with fixed memory the handle would be the block's own address.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "clipboard_text.h"
#include "platform/platform.h"
#include "platform/win32/file_handles_win32.h"

namespace ohm {
namespace {

// Copies a small UTF-16 file to the clipboard and examines the memory handle found there: locking
// it must give an address different from the handle, and the text must read back equal to the
// file.
TEST(ClipboardMemoryTest, TextIsHandedOverInMovableMemory) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  // The process id keeps test runs at the same time from sharing a file.
  const Text path = FileSystem().TempFolder() + u"ohm-clip-moveable-" + UnsignedText(GetCurrentProcessId()) + u".txt";
  const Text report = u"Voltage\t12,450 mV\r\n";
  ASSERT_TRUE(FileSystem().ReplaceFileContents(
      path, std::string(reinterpret_cast<const char*>(report.data()), report.size() * 2)));

  ASSERT_TRUE(OpenClipboard(owner));
  EXPECT_EQ(CopyFileToClipboard(path), 0u);
  // The copy closes the clipboard, so it has to be opened again before the handle can be fetched.
  ASSERT_TRUE(OpenClipboard(owner));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  void* bytes = GlobalLock(data);
  EXPECT_NE(bytes, nullptr);
  EXPECT_NE(bytes, data) << "the block is fixed memory";
  // Unlocked only if the lock succeeded.
  if (bytes) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(test::ReadClipboardText(owner), report);

  DeleteFileW(W(path));
  DestroyWindow(owner);
}

}  // namespace
}  // namespace ohm
