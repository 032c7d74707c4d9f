// The Linux tool's own options ("--json", "--watch", ...), beside the
// Windows-style options that go on to the common command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace ohm {

enum class ToolRoad : std::uint8_t {
  kSummary, kReport, kJson, kWatch, kLog, kMetrics, kChart, kNotify, kHealth, kImportHistory, kHelp
};

struct ToolOptions {
  ToolRoad Road = ToolRoad::kSummary;
  int WatchSeconds = 5;
  Text LogFile;      // "-": the standard output
  Text MetricsFile;  // --metrics FILE; empty: the standard output
  // --interval [SECONDS]; 0 (or the option without a number): the .cfg
  // file's LogInfoTime. --metrics writes once unless the option is given;
  // --notify reads every interval.
  int IntervalSeconds = 0;
  bool IntervalGiven = false;
  Text ChartLog;     // --chart LOGFILE
  Text ChartOutput;  // -o OUT.html; empty: standard output (--chart and --health)
  bool OutputGiven = false;
  bool HealthJson = false;           // --health --json
  std::vector<Text> ImportFiles;     // --import-history FILE...
  bool NoHistory = false;            // --no-history: this run records no battery history
  // Set when the arguments are bad usage: what is wrong, for standard error.
  std::string Error;
};

// Sorts the arguments: the tool's options into `options`, everything else
// (Windows-style options and their values) into `command_line`, each byte
// for byte, except that a FILE of "-" becomes "", the standard output. False
// on bad usage (an unknown option, a stray word, a missing or malformed value,
// an option without the road it belongs to), with options.Error set.
bool ParseToolArguments(int argc, const char* const* argv, ToolOptions& options, CommandLine& command_line);

}  // namespace ohm
