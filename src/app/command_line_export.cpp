/*
 * Fills, sorts and writes the information list without a window, and words the errors of such a
 * run. RunCommandLineExport sends the JSON, metrics and health formats to their own writers and
 * the rest to ExportInformation, which sets up the lists, reads the settings, sorts, saves and
 * releases, in that order.
 */
#include "app/command_line_export.h"

#include "app/health_export.h"
#include "app/health_recording.h"
#include "app/json_export.h"
#include "app/metrics_export.h"
#include "app/program.h"
#include "core/format.h"
#include "lang/load_text.h"
#include "platform/platform.h"

namespace ohm {

void ApplySortOptions(AppState& state) {
  const CommandLine& arguments = state.Arguments;
  for (int i = 0; i < arguments.Count(); ++i) {
    if (!EqualsNoCase(arguments.ArgumentAt(i), u"/sort")) continue;
    // "/sort ~3" gives the key "3", descending. A "/sort" in the last place gives an empty key,
    // which the test below guards before it looks at the first character.
    TextView key = arguments.ArgumentAt(i + 1);
    const bool descending = !key.empty() && key[0] == u'~';
    if (descending) key.remove_prefix(1);
    state.Info.AddSortKey(key, descending);
  }
  state.Info.ItemStorage().Clear();
  state.Info.Populate();
  if (arguments.FindArgument(u"/nosort") < 0) state.Info.SortItemsByKeys();
}

SaveResult ExportInformation(AppState& state, ReportFormat format, TextView file_name) {
  state.Log.SetupLogList(nullptr);
  state.Info.SetupInfoList(nullptr);
  ExchangeSettings(state, SettingsStore::Direction::Read);
  ApplySortOptions(state);
  SaveResult result = SaveAllItems(state.Info, file_name, format);
  // Runs even when the save failed, and before ReleaseItems, while the list still has its
  // batteries.
  RecordHealthOf(state.Info.Batteries());
  state.Info.ReleaseItems();
  state.Log.ReleaseItems();
  return result;
}

ExportOutcome RunCommandLineExport(AppState& state) {
  ExportOutcome outcome;
  const ExportRequest request = FindExportRequest(state.Arguments);
  if (request.Format == 0) return outcome;
  outcome.Ran = true;
  const TextView file_name = state.Arguments.ArgumentAt(request.FileNameIndex);
  if (request.Format == kJsonExport) {
    outcome.Result = SaveMachineJson(file_name);
    return outcome;
  }
  if (request.Format == kMetricsExport) {
    outcome.Result = SaveMachineMetrics(file_name);
    return outcome;
  }
  if (request.Format == kHealthExport) {
    outcome.Result = SaveHealthJson(file_name);
    return outcome;
  }
  // An export reads the settings, "/nosaveload" or not, and never writes them.
  state.SettingsDisabled = false;
  outcome.Result = ExportInformation(state, request.Format, file_name);
  return outcome;
}

Text ErrorReportText(int code) {
  Text message = FileSystem().ErrorMessage(code);
  if (message.empty()) message = u"Unknown Error";
  Text text = Format(u"Error %d: %s", code, message);
  // back() needs a text that is not empty; the leading "Error" sees to that.
  if (text.back() != u'\n') text += u"\n";
  return text;
}

Text FileErrorReportText(TextView file_name, int code) {
  return Format(u"%s: %s", file_name.empty() ? LoadTextView(1503) : file_name, ErrorReportText(code));
}

}  // namespace ohm
