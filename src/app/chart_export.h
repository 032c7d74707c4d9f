// The chart report of a log file without a window: "/schart FILE" charts the
// log file that the settings name, the Linux tool's "--chart LOGFILE" the one
// it is given.
#pragma once

#include "app/app_state.h"
#include "itemlist/report_writer.h"

namespace ohm {

// The index of the file name after "/schart"; -1 when there is none.
int FindChartRequest(const CommandLine& command_line);

struct ChartOutcome {
  SaveResult Result;
  bool NothingToChart = false;  // no line of the log could be read; nothing written
  Text FailedPath;  // the file that could not be read or written; empty: the standard output
};

// Reads the settings (the log file's name and the log page's columns), reads
// the log file (the settings' LogFilename when log_file is empty) and writes
// the chart to out_file, standard output when that is empty.
ChartOutcome RunChartExport(AppState& state, TextView log_file, TextView out_file);

}  // namespace ohm
