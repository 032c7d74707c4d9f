/*
 * Checks the small helpers for searching, trimming, bounded copying and file paths. The searches
 * return an offset or -1, and the path helpers work on text alone, accepting both slashes whatever
 * the platform. Most rows sit at a boundary: empty text, a limit just reached, a separator already
 * present.
 */
#include "core/text_utils.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(FindSubstringTest, FindsFirstOccurrence) {
  struct Case {
    const char16_t* text;
    const char16_t* pattern;
    std::ptrdiff_t exact;
    std::ptrdiff_t no_case;
  };
  // The codes of '[' and '{' differ by 32, just as those of 'A' and 'a' do, so folding has to
  // check for a letter first or the last row would match.
  for (const Case& c : {
           Case{u"Battery battery", u"battery", 8, 0},
           Case{u"abc", u"", 0, 0},
           Case{u"", u"a", -1, -1},
           Case{u"ab", u"abc", -1, -1},
           Case{u"xxAbCxx", u"aBc", -1, 2},
           Case{u"aab", u"ab", 1, 1},        // a partial match must not skip the real one
           Case{u"\u00C9t\u00E9", u"\u00E9", 2, 2},  // only A to Z are folded
           Case{u"a[", u"{", -1, -1},        // '[' and '{' are not letters
       }) {
    EXPECT_EQ(c.exact, FindSubstring(c.text, c.pattern)) << ToUtf8(c.text) << " / " << ToUtf8(c.pattern);
    EXPECT_EQ(c.no_case, FindSubstringNoCase(c.text, c.pattern)) << ToUtf8(c.text) << " / " << ToUtf8(c.pattern);
  }
}

TEST(TextRoutinesTest, ReplaceTrimAndCopy) {
  Text name = u"a:b:c";
  // Called without a replacement, it puts an underscore.
  ReplaceChar(name, u':');
  EXPECT_EQ(Text(u"a_b_c"), name);

  // Only blanks are trimmed. A tab stays and also shields the blanks behind it.
  EXPECT_EQ(TextView(u"\tx y\t"), TrimBlanks(u"  \tx y\t "));
  EXPECT_EQ(TextView(), TrimBlanks(u"   "));
  EXPECT_EQ(TextView(u"x"), TrimBlanks(u"x"));

  const Text long_text(300, u'z');
  EXPECT_EQ(Text(254, u'z'), CopyBounded(long_text));
  EXPECT_EQ(Text(u"short"), CopyBounded(u"short"));
}

TEST(TextRoutinesTest, AppendBoundedAppendsWholeOrNothing) {
  struct Case {
    const char16_t* destination;
    const char16_t* source;
    // The joined length must stay below this: 3 + 2 = 5 characters need a limit of 6. The text may
    // already be longer than the limit, so subtracting its length could wrap around, and adding
    // one to the greatest limit would wrap too.
    std::size_t limit;
    const char16_t* expected;
    bool appended;
  };
  for (const Case& c : {
           Case{u"abc", u"de", 5, u"abc", false},
           Case{u"abc", u"de", 6, u"abcde", true},
           Case{u"", u"", 0, u"", false},
           Case{u"", u"", 1, u"", true},
           Case{u"abcd", u"", 3, u"abcd", false},
           Case{u"abc", u"x", static_cast<std::size_t>(-1), u"abcx", true},  // no wrap-around
       }) {
    Text destination = c.destination;
    EXPECT_EQ(c.appended, AppendBounded(destination, c.source, c.limit)) << c.limit;
    EXPECT_EQ(Text(c.expected), destination) << c.limit;
  }
}

TEST(PathTest, SeparatorsAndFileNamePart) {
  struct Case {
    const char16_t* path;
    const char16_t* with_backslash;
    // The index just after the last slash of either kind, 0 when there is none. For a path that
    // ends in a separator it equals the length, so the name is empty.
    std::size_t name_at;
  };
  for (const Case& c : {
           Case{u"C:\\", u"C:\\", 3},
           Case{u"", u"", 0},
           Case{u"C:\\x", u"C:\\x\\", 3},
           Case{u"/home/u/.local/bin/ohmbrook", u"/home/u/.local/bin/ohmbrook\\", 19},
           Case{u"dir\\sub/file.txt", u"dir\\sub/file.txt\\", 8},
           Case{u"file", u"file\\", 0},
       }) {
    Text path = c.path;
    AppendBackslash(path);
    EXPECT_EQ(Text(c.with_backslash), path);
    EXPECT_EQ(c.name_at, FileNamePart(c.path)) << ToUtf8(c.path);
  }

  Text folder = u"/tmp";
  AppendPathSeparator(folder);
  EXPECT_EQ(u"/tmp" + Text(1, kPathSeparator), folder);
  // An empty path stays empty, since a separator alone would name the root. A path ending in
  // either slash is left alone as well.
  for (const char16_t* done : {u"", u"C:\\", u"/tmp/"}) {
    Text same = done;
    AppendPathSeparator(same);
    EXPECT_EQ(Text(done), same);
  }
}

TEST(PathTest, ReportPathIn) {
  const Text sep(1, kPathSeparator);
  EXPECT_EQ(Text(u"C:\\Tools\\report.html"), ReportPathIn(u"C:\\Tools\\"));
  EXPECT_EQ(Text(u"/tmp/report.html"), ReportPathIn(u"/tmp/"));
  // The separator is added only where it is lacking, and then it is the platform's own, hence the
  // constant in the expected text.
  EXPECT_EQ(u"/opt/ohm" + sep + u"report.html", ReportPathIn(u"/opt/ohm"));
}

}  // namespace
}  // namespace ohm
