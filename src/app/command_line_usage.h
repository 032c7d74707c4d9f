// What the Windows program makes of its command line before it takes a road:
// the help text, or a usage error that ends the run with exit code 2 rather
// than opening a window that a script would wait on for ever.
#pragma once

#include "app/command_line.h"

namespace ohm {

inline constexpr int kUsageErrorExitCode = 2;

enum class UsageVerdict {
  kRun,                // take the roads
  kHelp,               // "/?": the usage, exit code 0
  kMissingFileName,    // an export option in the last place
  kUnknownOption,      // "/..." or "-..." that is no option and no option's value
  kNoStandardOutput,   // the export's file name is "" and the process has no standard output
};

struct UsageCheck {
  UsageVerdict Verdict = UsageVerdict::kRun;
  int Index = -1;  // the argument that the verdict is about
};

// The verdict on the arguments, which hold a trailing "" when there was one.
UsageCheck CheckUsage(const CommandLine& command_line, bool has_standard_output);

// The verdict's problem as one line that names the argument, without line end;
// empty for kRun and kHelp.
Text UsageProblemText(const CommandLine& command_line, const UsageCheck& check);

// The options and what each does, every line ending in CR LF. For a stream
// the descriptions stand in a column of spaces; a message box, whose font is
// proportional, gets tabs instead.
enum class UsageLayout { kStream, kMessageBox };
Text UsageText(UsageLayout layout = UsageLayout::kStream);

}  // namespace ohm
