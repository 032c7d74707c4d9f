#include "app/report_path.h"

#include "core/text_utils.h"

namespace ohm {

Text ChooseReportPath(TextView program_folder, bool program_folder_writable, TextView temp_folder) {
  const TextView folder = program_folder_writable ? program_folder : temp_folder;
  // The folder, a separator and "report.html" must fit with the terminator.
  if (folder.size() + 11 + 1 >= kPathChars) return {};
  return ReportPathIn(folder);
}

}  // namespace ohm
