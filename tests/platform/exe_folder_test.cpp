/*
 * Gives the fake platform an executable path and checks what GetExeFolder cuts from it: both kinds
 * of slash separate, and a bare file name comes back whole.
 */
#include "platform/exe_folder.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

TEST(ExeFolderTest, CutsAtTheLastSeparator) {
  struct Case {
    const char16_t* exe;
    const char16_t* folder;
  };
  for (const Case& c : {
           Case{u"C:\\Tools\\Ohmbrook.exe", u"C:\\Tools"},
           Case{u"/home/u/.local/bin/ohmbrook", u"/home/u/.local/bin"},
           Case{u"Ohmbrook.exe", u"Ohmbrook.exe"},
       }) {
    FakePlatform fake;
    fake.files.executable_path = c.exe;
    EXPECT_EQ(Text(c.folder), GetExeFolder());
  }
}

}  // namespace
}  // namespace ohm
