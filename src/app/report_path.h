// Where the HTML report of the window's report commands is written.
#pragma once

#include "core/text.h"

namespace ohm {

// "report.html" in the program's folder, or in the temporary folder when the
// program's folder cannot be written; empty when the path would not fit in
// 260 characters.
Text ChooseReportPath(TextView program_folder, bool program_folder_writable, TextView temp_folder);

}  // namespace ohm
