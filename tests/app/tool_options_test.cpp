/*
 * Checks how ParseToolArguments sorts a command line into a road with its values, and what it
 * refuses. Dashed options fill ToolOptions, while Windows-style options go, with their values,
 * into a CommandLine for the code that already understands them. A refused line must return false
 * and leave an error text.
 */
#include "app/tool_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace ohm::test {
namespace {

// The outcome of one parse: the result, the tool's own options and the arguments passed on.
struct Parsed {
  bool Ok;
  ToolOptions Options;
  CommandLine Rest;
};

Parsed Parse(std::vector<const char*> arguments) {
  // The parser expects the program's name first, as main receives it, so the cases can leave it
  // out.
  arguments.insert(arguments.begin(), "ohmbrook");
  Parsed parsed;
  parsed.Ok = ParseToolArguments(static_cast<int>(arguments.size()), arguments.data(), parsed.Options, parsed.Rest);
  return parsed;
}

TEST(ToolOptionsTest, RoadsAndValues) {
  struct Case {
    std::vector<const char*> Arguments;
    ToolRoad Road;
    int WatchSeconds;
    int IntervalSeconds;
    int RestCount;
  };
  // WatchSeconds is 5 unless a number follows --watch, and IntervalSeconds stays 0 when no number
  // is given. RestCount shows who took a word: in "/stext --json" both words are passed on, so
  // --json does not choose a road and the summary stays.
  const Case cases[] = {
      {{}, ToolRoad::kSummary, 5, 0, 0},
      {{"--json"}, ToolRoad::kJson, 5, 0, 0},
      {{"--watch"}, ToolRoad::kWatch, 5, 0, 0},
      {{"--watch", "2"}, ToolRoad::kWatch, 2, 0, 0},
      // A value that is no number belongs to the next option.
      {{"--watch", "/nosaveload"}, ToolRoad::kWatch, 5, 0, 1},
      {{"--log", "f.log", "--interval", "7"}, ToolRoad::kLog, 5, 7, 0},
      // The value of a Windows-style option is passed on, dashes and all.
      {{"/stext", "--json"}, ToolRoad::kSummary, 5, 0, 2},
      {{"/sort", "-1", "--report"}, ToolRoad::kReport, 5, 0, 2},
      {{"--version"}, ToolRoad::kSummary, 5, 0, 1},
      {{"--metrics", "-"}, ToolRoad::kMetrics, 5, 0, 0},
      {{"--metrics", "m.prom", "--interval", "30"}, ToolRoad::kMetrics, 5, 30, 0},
      // Without a number: the .cfg file's interval.
      {{"--metrics", "m.prom", "--interval"}, ToolRoad::kMetrics, 5, 0, 0},
      {{"/smetrics", "-"}, ToolRoad::kSummary, 5, 0, 2},
      {{"--notify"}, ToolRoad::kNotify, 5, 0, 0},
      {{"--notify", "--interval", "3"}, ToolRoad::kNotify, 5, 3, 0},
      {{"--health"}, ToolRoad::kHealth, 5, 0, 0},
      {{"--json", "--health"}, ToolRoad::kHealth, 5, 0, 0},
      {{"--health", "-o", "h.html", "--no-history"}, ToolRoad::kHealth, 5, 0, 0},
      {{"/shealth", "-"}, ToolRoad::kSummary, 5, 0, 2},
      // Every word after it is a report to import, absolute paths too.
      {{"--import-history", "a.xml", "/home/u/b.html", "c.htm"}, ToolRoad::kImportHistory, 5, 0, 0},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.Arguments);
    // Stops the test on a refused line, since the values checked below would mean nothing.
    ASSERT_TRUE(parsed.Ok) << parsed.Options.Error;
    EXPECT_EQ(parsed.Options.Road, c.Road);
    EXPECT_EQ(parsed.Options.WatchSeconds, c.WatchSeconds);
    EXPECT_EQ(parsed.Options.IntervalSeconds, c.IntervalSeconds);
    EXPECT_EQ(parsed.Rest.Count(), c.RestCount);
  }
  EXPECT_EQ(Parse({"--log", "f.log"}).Options.LogFile, u"f.log");
  // "-" is the standard output: the empty file name of the export road.
  const Parsed dash = Parse({"/stab", "-"});
  // The count has to be right before argument 1 is read.
  ASSERT_EQ(dash.Rest.Count(), 2);
  EXPECT_TRUE(dash.Rest.ArgumentAt(1).empty());
  EXPECT_TRUE(Parse({"--chart", "a.log", "-o", "-"}).Options.ChartOutput.empty());
  EXPECT_TRUE(Parse({"--metrics", "-"}).Options.MetricsFile.empty());
  EXPECT_EQ(Parse({"--metrics", "m.prom"}).Options.MetricsFile, u"m.prom");
  // --metrics writes once unless --interval is given, with or without a number.
  EXPECT_FALSE(Parse({"--metrics", "m.prom"}).Options.IntervalGiven);
  // --metrics after --interval is not taken as its number, yet the interval still counts as given,
  // so IntervalSeconds alone cannot tell the two apart.
  EXPECT_TRUE(Parse({"--interval", "--metrics", "m.prom"}).Options.IntervalGiven);
  // --health takes --json on either side.
  EXPECT_TRUE(Parse({"--health", "--json"}).Options.HealthJson);
  EXPECT_TRUE(Parse({"--json", "--health"}).Options.HealthJson);
  EXPECT_FALSE(Parse({"--health"}).Options.HealthJson);
  // The order of the files is kept, and /home/u/b.html is not mistaken for a Windows-style option.
  const std::vector<Text> files = {u"a.xml", u"/home/u/b.html", u"c.htm"};
  EXPECT_EQ(Parse({"--import-history", "a.xml", "/home/u/b.html", "c.htm"}).Options.ImportFiles, files);
  EXPECT_TRUE(Parse({"--no-history", "--json"}).Options.NoHistory);
  EXPECT_FALSE(Parse({"--json"}).Options.NoHistory);
}

TEST(ToolOptionsTest, BadUsage) {
  // The lines fail for different reasons: unknown words, options without their value, numbers that
  // are zero or not whole, two roads at once, and options that do not fit the road. For example,
  // -o is refused with --json alone, and also when --health is asked for JSON.
  const std::vector<const char*> cases[] = {
      {"--bogus"}, {"-x"}, {"--log"}, {"--interval", "0", "--log", "f"}, {"--interval", "86401"},
      {"--watch", "0"}, {"--json", "--report"}, {"--watch", "--log", "f"}, {"--watch", "1.5"}, {"--watch", "abc"},
      {"abc"}, {"-"}, {"/stab"}, {"/sort"}, {"--interval", "5"}, {"-o", "x.html"}, {"/bogus"},
      {"--metrics"}, {"--metrics", "m", "--log", "f"}, {"--interval"}, {"--metrics", "m", "--interval", "0"},
      {"/smetrics"}, {"--notify", "--watch"}, {"--notify", "x"},
      {"--health", "--json", "-o", "h.html"}, {"--health", "--report"}, {"--import-history"},
      {"--import-history", "a.xml", "--health"}, {"/shealth"}, {"/importhistory"}, {"-o", "h.html", "--json"},
  };
  for (const auto& arguments : cases) {
    Parsed parsed = Parse(arguments);
    EXPECT_FALSE(parsed.Ok) << arguments[0];
    // The text is needed as well as the false, so that the user can be told what was wrong.
    EXPECT_FALSE(parsed.Options.Error.empty());
  }
}

}  // namespace
}  // namespace ohm::test
