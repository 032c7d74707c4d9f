// The fakes that other tests stand on: installed and removed as a whole, and
// failing exactly where they are told to.
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(FakePlatformTest, InstallsAllFourAndRestoresTheRealOnes) {
  // Copied before the fake goes in, so the checks after the block have the real services to
  // compare with.
  const Platform real = CurrentPlatform();
  {
    // Constructing the fake installs it for the whole process, and leaving the block puts back
    // what was there before.
    FakePlatform fake;
    EXPECT_EQ(&SystemClock(), &fake.clock);
    EXPECT_EQ(&UserLocale(), &fake.locale);
    EXPECT_EQ(&FileSystem(), &fake.files);
    EXPECT_EQ(&Ansi(), &fake.ansi);
  }
  EXPECT_EQ(CurrentPlatform().files, real.files);
  EXPECT_EQ(CurrentPlatform().clock, real.clock);
}

TEST(FakePlatformTest, InjectedFailuresKeepWhatTheRealSystemWouldKeep) {
  FakePlatform fake;
  // Room for 5 bytes, then error 28. The first write takes 3, so only 2 of the next 4 fit: that
  // write reports failure, yet "de" stays in the file.
  fake.files.FailWrites(u"half.txt", 28, 5);
  auto file = FileSystem().CreateForWrite(u"half.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Write("abc", 3));
  EXPECT_FALSE(file->Write("defg", 4));
  EXPECT_EQ(FileSystem().LastError(), 28);
  EXPECT_EQ(fake.files.Contents(u"half.txt"), "abcde");

  fake.files.files[u"a.cfg"] = "old";
  // A failed replace, unlike a failed write, must leave no part of the new contents.
  fake.files.FailReplace(u"a.cfg", 5);
  EXPECT_FALSE(FileSystem().ReplaceFileContents(u"a.cfg", "new"));
  EXPECT_EQ(fake.files.Contents(u"a.cfg"), "old");

  fake.files.FailCreate(u"log.txt", 32);
  EXPECT_EQ(FileSystem().OpenForAppend(u"log.txt"), nullptr);
  EXPECT_EQ(FileSystem().LastError(), 32);
  EXPECT_FALSE(FileSystem().Exists(u"log.txt"));

  fake.files.has_standard_output = false;
  EXPECT_EQ(FileSystem().StandardOutput(), nullptr);
}

TEST(FakePlatformTest, LocaleGroupsWithTheChosenSeparator) {
  FakeLocale locale;
  // The locale is called directly here, so nothing needs to be installed.
  locale.thousands_separator = u"'";
  EXPECT_EQ(locale.GroupDigits(u"-1234567"), u"-1'234'567");
  // Zero switches grouping off altogether, but input that is no number still gives an empty text.
  locale.grouping = 0;
  EXPECT_EQ(locale.GroupDigits(u"1234567"), u"1234567");
  EXPECT_EQ(locale.GroupDigits(u"12x"), u"");
}

}  // namespace
}  // namespace ohm
