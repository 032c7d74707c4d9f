/*
 * Checks the filter list for a file dialog, in which each entry becomes a label and a pattern,
 * both ended by a zero, and one more zero ends the list. The whole list is limited to 1024
 * characters.
 */
#include "gui/file_filter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace ohm {
namespace {

TEST(FileFilterTest, PairsEndWithTwoZeros) {
  const FileFilterEntry entries[] = {{u"Text File", u"*.txt"}, {u"Comma Delimited Text File", u"*.csv"}};
  const char16_t expected[] = u"Text File (*.txt)\0*.txt\0Comma Delimited Text File (*.csv)\0*.csv\0\0";
  // Subtracting one drops the zero the compiler adds to the literal; the two written out belong to
  // the list.
  EXPECT_EQ(Text(expected, std::size(expected) - 1), BuildFileFilter(entries));
  EXPECT_EQ(Text(1, u'\0'), BuildFileFilter({}));
}

TEST(FileFilterTest, StopsAtTheFirstEntryThatDoesNotFit) {
  // An entry of name n and pattern p takes n + 2p + 5 characters, the list one more.
  const Text pattern(300, u'p');
  const std::vector<FileFilterEntry> entries = {{u"a", pattern}, {u"b", pattern}, {u"c", u"*.c"}};
  const Text filter = BuildFileFilter(entries);
  // The first entry takes 1 + 600 + 5 = 606 characters, and the closing zero makes 607. A second
  // would bring 1213, so the list ends there, although the short third entry would fit.
  EXPECT_EQ(607u, filter.size());
  EXPECT_EQ(Text(u"a ("), filter.substr(0, 3));
  EXPECT_EQ(Text(u"\0\0", 2), filter.substr(filter.size() - 2));
  EXPECT_EQ(Text::npos, filter.find(u"*.c")) << "a later entry must not take the place of a dropped one";

  const Text name(1000, u'n');
  const FileFilterEntry exact[] = {{name, u"123456789"}};
  // 1000 + 18 + 5 + 1 fills the limit exactly. One more pattern character counts twice, giving
  // 1026, and the entry is dropped whole.
  EXPECT_EQ(1024u, BuildFileFilter(exact).size());
  const FileFilterEntry over[] = {{name, u"1234567890"}};
  EXPECT_EQ(Text(1, u'\0'), BuildFileFilter(over));
}

}  // namespace
}  // namespace ohm
