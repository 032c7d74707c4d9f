// The Linux tool's long-running roads; each returns the exit code.
#pragma once

#include "app/app_state.h"
#include "app/tool_options.h"

namespace ohm {

// --log FILE: one log line per battery every interval, in the log file's own
// format, until SIGINT or SIGTERM.
int RunLogLoop(AppState& state, const ToolOptions& options);

// --metrics FILE --interval: the file replaced by the batteries' metrics
// every interval until SIGINT or SIGTERM.
int RunMetricsLoop(AppState& state, const ToolOptions& options);

// --notify: desktop notifications of the alerts, every interval until SIGINT
// or SIGTERM; exit code 1 at once without a session bus or libsystemd.
int RunNotifyLoop(AppState& state, const ToolOptions& options);

// --watch: a live summary on the alternate screen of a terminal, or JSON
// Lines when the standard output is no terminal.
int RunWatch(AppState& state, const ToolOptions& options);

// Writes all the bytes to the standard output; false when that fails.
bool WriteStandardOutput(std::string_view bytes);

}  // namespace ohm
