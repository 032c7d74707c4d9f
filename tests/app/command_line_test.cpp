/*
 * Checks how CommandLine splits the text after the program's name into arguments, how arguments
 * are then looked up by text or by index, and which number SaveOptionFormat gives to a save
 * option. The cases pin down the program's own quoting rules, which differ from the usual ones: a
 * backslash does not escape a quote, and an empty argument at the very end is lost.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace ohm {
namespace {

// Copies the arguments into texts of their own, because command_line is gone once this returns. It
// also checks that the returned count agrees with Count().
std::vector<Text> Split(TextView tail) {
  CommandLine command_line;
  int count = command_line.ParseCommandLine(tail);
  std::vector<Text> out;
  for (int i = 0; i < count; ++i) out.emplace_back(command_line.ArgumentAt(i));
  EXPECT_EQ(count, command_line.Count());
  return out;
}

struct ParseCase {
  const char16_t* tail;
  std::vector<Text> arguments;
};

TEST(CommandLineTest, SplitsByTheProgramsRules) {
  // Quotes are removed wherever they stand, and text on either side of them joins up, as in ab cd.
  // A space after the last quote decides the fate of an empty argument: with it the argument is
  // complete and kept, without it the text ends first and it is dropped.
  const ParseCase cases[] = {
      {u"", {}},
      {u"   ", {}},
      {u"/stext report.txt", {u"/stext", u"report.txt"}},
      {u"  /stext    report.txt   ", {u"/stext", u"report.txt"}},
      {u"/stext \"C:\\My Files\\out.txt\"", {u"/stext", u"C:\\My Files\\out.txt"}},
      {u"a\"b c\"d", {u"ab cd"}},
      // An empty argument in the middle stays; at the very end it is dropped.
      {u"/stext \"\" /nosort", {u"/stext", u"", u"/nosort"}},
      {u"/stext \"\"", {u"/stext"}},
      {u"\"\" ", {u""}},
      // A quoted space never starts an argument.
      {u"\" a\"", {u"a"}},
      {u"\" \" x", {u"", u"x"}},
      // No escape character; tab is an ordinary character.
      {u"\"C:\\dir\\\" next", {u"C:\\dir\\", u"next"}},
      {u"a\tb c", {u"a\tb", u"c"}},
      // An unbalanced quote runs to the end of the text.
      {u"/stext \"unfinished name", {u"/stext", u"unfinished name"}},
      {u"\"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Split(c.tail), c.arguments) << "tail: " << ToUtf8(c.tail);
  }
}

TEST(CommandLineTest, ParsingAgainStartsFromEmpty) {
  CommandLine command_line;
  command_line.ParseCommandLine(u"a b c");
  EXPECT_EQ(command_line.ParseCommandLine(u"d"), 1);
  EXPECT_EQ(command_line.ArgumentAt(0), u"d");
  // Index 1 held "b" after the first parse; an empty answer shows that it is gone.
  EXPECT_EQ(command_line.ArgumentAt(1), u"");
}

TEST(CommandLineTest, FindsWholeArgumentsIgnoringCase) {
  CommandLine command_line;
  command_line.ParseCommandLine(u"/STEXT report.txt /NoSort -nosort /nosortx /nosort");
  EXPECT_EQ(command_line.FindArgument(u"/stext"), 0);
  EXPECT_EQ(command_line.FindArgument(u"/nosort"), 2);  // the first match
  EXPECT_EQ(command_line.FindArgument(u"/sort"), -1);
  // The slash is part of the argument, so the bare word matches none of the four that contain it.
  EXPECT_EQ(command_line.FindArgument(u"nosort"), -1);
}

TEST(CommandLineTest, ArgumentOutsideTheListIsEmpty) {
  CommandLine command_line;
  command_line.ParseCommandLine(u"one two");
  EXPECT_EQ(command_line.ArgumentAt(-1), u"");
  EXPECT_EQ(command_line.ArgumentAt(2), u"");
  EXPECT_EQ(command_line.ArgumentAt(1), u"two");
}

TEST(CommandLineTest, LongArgumentsHaveNoLimit) {
  // Far longer than the 32767 characters that Windows allows for a whole command line, so a fixed
  // buffer of that size would show up here.
  Text long_argument(100000, u'x');
  CommandLine command_line;
  command_line.ParseCommandLine(u"/stext " + long_argument + u" tail");
  ASSERT_EQ(command_line.Count(), 3);
  EXPECT_EQ(command_line.ArgumentAt(1), long_argument);
  EXPECT_EQ(command_line.ArgumentAt(2), u"tail");
}

TEST(CommandLineTest, AppendedArgumentsKeepTheirText) {
  CommandLine command_line;
  // Appending goes around the splitting rules: quotes and spaces stay in the text, and an empty
  // argument is kept.
  command_line.AppendArgument(u"/stab");
  command_line.AppendArgument(u"");
  command_line.AppendArgument(u"a \"b\"");
  ASSERT_EQ(command_line.Count(), 3);
  EXPECT_EQ(command_line.ArgumentAt(1), u"");
  EXPECT_EQ(command_line.ArgumentAt(2), u"a \"b\"");
}

TEST(CommandLineTest, SaveOptionFormats) {
  // The whole option has to match, slash included and case ignored. One letter less or more, as in
  // /stex and /stexts, gives 0, the answer for anything that is no save option.
  const std::pair<const char16_t*, int> cases[] = {
      {u"/stext", 1},   {u"/stab", 2},     {u"/stabular", 3}, {u"/scomma", 4},
      {u"/shtml", 5},   {u"/sverhtml", 6}, {u"/sxml", 7},     {u"/SXML", 7},
      {u"-stext", 0},   {u"/stex", 0},     {u"/stexts", 0},   {u"", 0},
      {u"/sort", 0},
  };
  for (const auto& [argument, format] : cases) {
    EXPECT_EQ(SaveOptionFormat(argument), format) << ToUtf8(argument);
  }
}

}  // namespace
}  // namespace ohm
