// What only the Win32 services do: the user locale's own grouping, the
// standard output handle, and a replace that Windows refuses.
#include <windows.h>
// The file service's members, not the A/W macros.
#undef RemoveFile
#undef ReplaceFileContents

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/win32/locale_win32.h"

namespace ohm {
namespace {

Text LocaleText(LCTYPE type) {
  wchar_t text[16] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16);
  return U(text);
}

// The locale says "3;0" (three, repeated); the cache keeps its leading number,
// which the formatter repeats as well.
TEST(Win32LocaleTest, GroupsByTheLocalesLeadingGroupAllTheWay) {
  if (LocaleText(LOCALE_SGROUPING).rfind(u"3;", 0) != 0) GTEST_SKIP() << "the user locale does not group by 3";
  const Text sep = LocaleText(LOCALE_STHOUSAND);
  Win32Locale locale;
  EXPECT_EQ(locale.GroupDigits(u"1234567890"), u"1" + sep + u"234" + sep + u"567" + sep + u"890");
  EXPECT_EQ(locale.GroupDigits(u"999"), u"999");
  EXPECT_EQ(locale.GroupDigits(u"4294967295"), u"4" + sep + u"294" + sep + u"967" + sep + u"295");
  EXPECT_EQ(locale.GroupDigits(u"not a number"), u"");
}

class StdHandleSwap {
 public:
  explicit StdHandleSwap(HANDLE replacement) : saved_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    SetStdHandle(STD_OUTPUT_HANDLE, replacement);
  }
  ~StdHandleSwap() { SetStdHandle(STD_OUTPUT_HANDLE, saved_); }

 private:
  HANDLE saved_;
};

TEST(Win32FilesTest, NoStandardOutputWithoutAHandle) {
  for (HANDLE missing : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    StdHandleSwap swap(missing);
    EXPECT_EQ(FileSystem().StandardOutput(), nullptr);
    EXPECT_NE(FileSystem().LastError(), 0);
  }
  EXPECT_NE(FileSystem().StandardOutput(), nullptr);
}

// Another program holds the file without sharing deletion: the rename is refused.
TEST(Win32FilesTest, RefusedReplaceKeepsTheOldFile) {
  const Text path = FileSystem().TempFolder() + u"ohm-held-" + UnsignedText(GetCurrentProcessId()) + u".cfg";
  ASSERT_TRUE(FileSystem().ReplaceFileContents(path, "old"));
  HANDLE holder = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(FileSystem().ReplaceFileContents(path, "new"));
  EXPECT_NE(FileSystem().LastError(), 0);
  CloseHandle(holder);
  std::string bytes;
  EXPECT_TRUE(FileSystem().ReadFile(path, bytes, 100));
  EXPECT_EQ(bytes, "old");
  EXPECT_TRUE(FileSystem().RemoveFile(path));
}

TEST(Win32FilesTest, ErrorMessageIsTheSystemText) {
  const Text text = FileSystem().ErrorMessage(ERROR_ACCESS_DENIED);
  EXPECT_NE(text.find(u"ccess"), Text::npos);
}

}  // namespace
}  // namespace ohm
