/*
 * Checks that stored texts are scrambled and come back readable, and that the report goes to the
 * program's folder, to a second folder, or nowhere when its path is too long.
 */
#include "app/display_texts.h"
#include "app/report_path.h"
#include "core/text_utils.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(DisplayTextsTest, StoredScrambledAndShownPlain) {
  constexpr auto scrambled = Scramble(u"Ab");
  EXPECT_NE(scrambled[0], u'A');  // the executable never holds the plain text
  EXPECT_EQ(Unscramble(scrambled), u"Ab");
  EXPECT_EQ(WebAddress().rfind(u"https://", 0), 0u);
  EXPECT_FALSE(CreditText().empty());
  EXPECT_FALSE(AboutText().empty());
}

TEST(DisplayTextsTest, UnscrambleKeepsAt255Characters) {
  // XOR with the same key undoes itself, so 300 scrambled units would all turn back into x; the
  // result stops at 255.
  std::u16string long_units(300, static_cast<char16_t>(u'x' ^ kScrambleKey));
  EXPECT_EQ(Unscramble(long_units), Text(255, u'x'));
}

TEST(ReportPathTest, ProgramFolderUnlessItCannotBeWrittenOrTheNameDoesNotFit) {
  // The folder "a" holds no separator, so index 1 is the one ReportPathIn puts after it.
  const Text sep = ReportPathIn(u"a").substr(1, 1);  // the build's path separator
  EXPECT_EQ(ChooseReportPath(u"C:" + sep + u"Tools", true, u"T" + sep), u"C:" + sep + u"Tools" + sep + u"report.html");
  EXPECT_EQ(ChooseReportPath(u"C:" + sep + u"Tools" + sep, true, u"T"), u"C:" + sep + u"Tools" + sep + u"report.html");
  EXPECT_EQ(ChooseReportPath(u"C:" + sep + u"Program", false, u"T" + sep), u"T" + sep + u"report.html");
  // 247 + 12 = 259 still fits with the terminator; 248 does not.
  EXPECT_EQ(ChooseReportPath(Text(247, u'a'), true, u"T").size(), 259u);
  EXPECT_EQ(ChooseReportPath(Text(248, u'a'), true, u"T"), u"");
}

}  // namespace
}  // namespace ohm
