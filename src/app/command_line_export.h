// The window-less export of the information page.
#pragma once

#include "app/app_state.h"
#include "itemlist/report_writer.h"

namespace ohm {

struct ExportOutcome {
  bool Ran = false;  // false: the command line asks for no export
  SaveResult Result;
};

// Sets both lists up without controls, reads the settings, fills and sorts the
// information list and writes it; the file name "" means standard output.
ExportOutcome RunCommandLineExport(AppState& state);
// The "/sort" keys, the fill and, unless "/nosort", the sort.
void ApplySortOptions(AppState& state);
// Sets both lists up without controls, reads the settings (unless disabled),
// sorts and writes the information list in the format.
SaveResult ExportInformation(AppState& state, ReportFormat format, TextView file_name);
// "Error %d: %s" with the system's message for the code, ending with a line end.
Text ErrorReportText(int code);
// The same after the file's name as it was given ("standard output" for ""),
// so that a script's log says which of its files failed.
Text FileErrorReportText(TextView file_name, int code);

}  // namespace ohm
