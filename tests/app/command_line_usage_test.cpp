/*
 * Checks the verdict that CheckUsage gives on a parsed command line before it is run, and the
 * messages made from that verdict. Parsed feeds a raw tail through the real CommandLine, so the
 * splitting rules, above all the one about a trailing empty argument, are part of what is tested.
 * The usage text is checked against CheckUsage itself, which keeps the options shown and the
 * options accepted in step.
 */
#include "app/command_line_usage.h"

#include <gtest/gtest.h>

#include "app/command_line_export.h"
#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

CommandLine Parsed(TextView tail) {
  CommandLine command_line;
  command_line.ParseCommandLine(tail);
  return command_line;
}

TEST(CommandLineUsageTest, VerdictOnEachKindOfCommandLine) {
  // has_output says whether the program has a standard output to write to. The index is the place
  // of the argument that decided the verdict, or -1 when the command line can run.
  struct Case {
    const char16_t* tail;
    bool has_output;
    UsageVerdict verdict;
    int index;
  };
  using V = UsageVerdict;
  // An export option in the last place lacks its file name even where it could pass for the value
  // of the option before it: "/stext /stab" fails at index 1, while "/stext /nosort" runs. A
  // "/sort" in the last place is let through. The tails that end in a quoted empty name have a
  // space after it, without which the parser would drop the argument and the verdict would be a
  // missing file name.
  const Case cases[] = {
      {u"", false, V::kRun, -1},
      {u"/stext out.txt /sort ~Voltage /sort 2 /nosort", false, V::kRun, -1},
      {u"/nosaveload", false, V::kRun, -1},
      {u"/VERSION", false, V::kRun, -1},
      {u"--version /deleteregkey /savelangfile", false, V::kRun, -1},
      // What follows an export option or "/sort" is its value, whatever it looks like.
      {u"/stext /nosort", false, V::kRun, -1},
      {u"/stext /other.txt", false, V::kRun, -1},
      {u"/sort -1 /stab out.txt", false, V::kRun, -1},
      // Words that are no option were always passed over.
      {u"notes.txt", false, V::kRun, -1},
      {u"/ -", false, V::kRun, -1},
      // An export option in the last place has no file name.
      {u"/stab", false, V::kMissingFileName, 0},
      {u"/SJSON", true, V::kMissingFileName, 0},
      {u"/schart", false, V::kMissingFileName, 0},
      {u"/SMetrics", false, V::kMissingFileName, 0},
      {u"/smetrics /nosort", false, V::kRun, -1},
      {u"/nosort /sxml", false, V::kMissingFileName, 1},
      {u"/stext a.txt /shtml", false, V::kMissingFileName, 2},
      {u"/sort /stab", false, V::kMissingFileName, 1},
      {u"/stext /stab", false, V::kMissingFileName, 1},
      {u"/sort", false, V::kRun, -1},
      {u"/bogus", false, V::kUnknownOption, 0},
      {u"/stab out.tab /sorted 1", false, V::kUnknownOption, 2},
      {u"-stext out.txt", false, V::kUnknownOption, 0},
      {u"--help", true, V::kUnknownOption, 0},
      // "/?" answers whatever else is there.
      {u"/?", false, V::kHelp, 0},
      {u"/bogus /? /stab", false, V::kHelp, 1},
      // "" is standard output where there is one; only the export that runs counts.
      {u"/stab \"\" /nosort", true, V::kRun, -1},
      {u"/stab \"\" /nosort", false, V::kNoStandardOutput, 0},
      {u"/sjson \"\" ", false, V::kNoStandardOutput, 0},
      {u"/smetrics \"\" ", false, V::kNoStandardOutput, 0},
      {u"/sort 1 /schart \"\" ", false, V::kNoStandardOutput, 2},
      {u"/schart \"\" ", true, V::kRun, -1},
      {u"/stext \"\" /shtml out.html", false, V::kRun, -1},
      {u"/schart chart.html /stab \"\" ", false, V::kRun, -1},
  };
  for (const Case& c : cases) {
    const UsageCheck check = CheckUsage(Parsed(c.tail), c.has_output);
    EXPECT_EQ(check.Verdict, c.verdict) << ToUtf8(c.tail) << " output " << c.has_output;
    EXPECT_EQ(check.Index, c.index) << ToUtf8(c.tail) << " output " << c.has_output;
  }
}

// The mark is set only when an empty argument was lost at the very end. A space behind the quotes
// completes the argument, so nothing is dropped.
TEST(CommandLineUsageTest, TrailingEmptyArgumentIsNoticed) {
  const std::pair<const char16_t*, bool> cases[] = {
      {u"/stab \"\"", true}, {u"/stab \"", true},  {u"\"\"", true},           {u"/stab \" \"", true},
      {u"/stab", false},     {u"/stab \"\" ", false}, {u"/stab \"a\"", false}, {u"", false},
  };
  for (const auto& [tail, dropped] : cases) {
    EXPECT_EQ(Parsed(tail).DroppedTrailingEmpty(), dropped) << ToUtf8(tail);
  }
  // One object is parsed three times here, to see the mark go on and off again.
  CommandLine command_line = Parsed(u"/stab a");
  command_line.ParseCommandLine(u"/stab \"\"");
  EXPECT_TRUE(command_line.DroppedTrailingEmpty());
  command_line.ParseCommandLine(u"/stab a");
  EXPECT_FALSE(command_line.DroppedTrailingEmpty()) << "a new parse forgets the last";
}

TEST(CommandLineUsageTest, ProblemNamesTheArgumentAsGiven) {
  const std::pair<const char16_t*, Text> cases[] = {
      {u"/STAB", u"/STAB: a file name must follow."},
      {u"/stab a /Frobnicate", u"/Frobnicate: unknown option."},
      {u"/sjson \"\" ", u"/sjson \"\": there is no standard output to write to."},
      {u"/?", u""},
      {u"/stab a", u""},
  };
  for (const auto& [tail, text] : cases) {
    const CommandLine command_line = Parsed(tail);
    // Checked without a standard output, which is what makes the empty file name a problem.
    // Verdicts that are no problem, a run or a call for help, give an empty text.
    EXPECT_EQ(UsageProblemText(command_line, CheckUsage(command_line, false)), text) << ToUtf8(tail);
  }
}

// Each option that the usage shows is one that the check takes.
TEST(CommandLineUsageTest, UsageShowsOnlyOptionsThatAreTaken) {
  const Text usage = UsageText();
  int options = 0;
  for (std::size_t start = 0; start < usage.size();) {
    std::size_t end = usage.find(u"\r\n", start);
    // This has to end the test: npos + 2 wraps round to 1, and the loop would start over without
    // end.
    ASSERT_NE(end, Text::npos) << "every line ends in CR LF";
    const TextView line = TextView(usage).substr(start, end - start);
    start = end + 2;
    // Only lines indented by two spaces and opening with a slash introduce an option.
    if (line.substr(0, 3) != u"  /") continue;
    // Takes the option up to the next space: in a line starting "  /sort " that space is at 7,
    // which leaves 5 characters. Without a further space the count is huge and substr stops at the
    // end of the line.
    const TextView option = line.substr(2, line.find(u' ', 2) - 2);
    // The added value keeps an export option from standing last, where it would lack its file
    // name. After an option that takes no value it is a plain word and is passed over.
    const CommandLine command_line = Parsed(Text(option) + u" value.txt");
    const UsageVerdict verdict = CheckUsage(command_line, true).Verdict;
    EXPECT_TRUE(verdict == UsageVerdict::kRun || verdict == UsageVerdict::kHelp) << ToUtf8(option);
    ++options;
  }
  // The exact count also catches a loop that found no option lines at all. It has to change along
  // with the options in the usage text.
  EXPECT_EQ(options, 18);
}

TEST(CommandLineUsageTest, FileErrorNamesTheFileOrStandardOutput) {
  FakePlatform platform;
  // Only error 3 gets a message, so 99 shows the fallback wording. The line end of the system's
  // message is kept as it is, and an empty path is reported as standard output.
  platform.files.error_messages[3] = u"The system cannot find the path specified.\r\n";
  EXPECT_EQ(FileErrorReportText(u"C:\\x\\y.txt", 3), u"C:\\x\\y.txt: Error 3: The system cannot find the path specified.\r\n");
  EXPECT_EQ(FileErrorReportText(u"", 3), u"standard output: Error 3: The system cannot find the path specified.\r\n");
  EXPECT_EQ(FileErrorReportText(u"out.txt", 99), u"out.txt: Error 99: Unknown Error\n");
}

}  // namespace
}  // namespace ohm
