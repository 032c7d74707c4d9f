#include "app/cli_roads_posix.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/battery_summary.h"
#include "app/captured_standard_output.h"
#include "app/chart_export.h"
#include "app/command_line_export.h"
#include "app/json_export.h"
#include "app/tool_loops_posix.h"
#include "lang/language_settings.h"
#include "lang/language_writer.h"
#include "lang/load_text.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"

namespace ohm {

namespace {
// A failed report says why on standard error and ends with exit code 1.
int ReportOutcome(const SaveResult& result) {
  if (result) return 0;
  std::fputs(ToUtf8(ErrorReportText(result.Error)).c_str(), stderr);
  return 1;
}

// A failed write to the standard output says why too.
int Flushed(bool written) {
  if (written && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fputs(ToUtf8(ErrorReportText(error)).c_str(), stderr);
  return 1;
}

// The report's bytes as terminal text: UTF-16 (with or without its mark)
// becomes UTF-8; the comma format is already in the ANSI code page, UTF-8.
std::string TerminalText(std::string_view bytes, ReportFormat format) {
  if (format == kReportCommaDelimited) return std::string(bytes);
  return ToUtf8(DecodeText(bytes, TextEncoding::Utf16Le));
}
}  // namespace

bool WriteStandardOutput(std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

int CliRoads::SaveLanguageFile() {
  ::ohm::SaveLanguageFile();
  return 0;
}

void CliRoads::LoadLanguageFile() { ::ohm::LoadLanguageFile(); }

bool CliRoads::RunCommandLineExport(int& exit_code) {
  const int chart = FindChartRequest(command_line_);
  if (chart >= 0) {
    exit_code = RunChart(TextView(), command_line_.ArgumentAt(chart));
    return true;
  }
  const ExportRequest request = FindExportRequest(command_line_);
  if (request.Format == 0) return false;
  if (request.Format == kJsonExport || !command_line_.ArgumentAt(request.FileNameIndex).empty()) {
    exit_code = ReportOutcome(ohm::RunCommandLineExport(state_).Result);
    return true;
  }
  // A report for the terminal or a pipe is built in memory, then shown as text.
  CapturedStandardOutput files(FileSystem());
  Platform captured;
  captured.files = &files;
  ExportOutcome outcome;
  {
    ScopedPlatform scope(captured);
    outcome = ohm::RunCommandLineExport(state_);
  }
  exit_code = ReportOutcome(outcome.Result);
  if (exit_code == 0) exit_code = Flushed(WriteStandardOutput(TerminalText(files.Bytes(), request.Format)));
  return true;
}

int CliRoads::RunWindow() {
  switch (options_.Road) {
    case ToolRoad::kHelp: return Flushed(WriteStandardOutput(CliUsage()));
    case ToolRoad::kReport: return PrintReport();
    case ToolRoad::kJson: return ReportOutcome(SaveMachineJson(u""));
    case ToolRoad::kWatch: return RunWatch(state_, options_);
    case ToolRoad::kLog: return RunLogLoop(state_, options_);
    case ToolRoad::kChart: return RunChart(options_.ChartLog, options_.ChartOutput);
    default: return PrintSummary();
  }
}

int CliRoads::RunChart(TextView log_file, TextView out_file) {
  const ChartOutcome outcome = RunChartExport(state_, log_file, out_file);
  if (outcome.NothingToChart) {
    std::fprintf(stderr, "ohmbrook: %s\n", ToUtf8(LoadText(1453)).c_str());
    return 1;
  }
  return ReportOutcome(outcome.Result);
}

int CliRoads::PrintSummary() {
  state_.Log.SetupLogList(nullptr);
  state_.Info.SetupInfoList(nullptr);
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  MachineSnapshot snapshot;
  ReadSystemSnapshot(snapshot);
  const bool colour = WantsColour(isatty(STDOUT_FILENO), std::getenv("NO_COLOR"), std::getenv("TERM"));
  return Flushed(WriteStandardOutput(ToUtf8(MachineSummary(snapshot, colour))));
}

int CliRoads::PrintReport() {
  state_.SettingsDisabled = command_line_.FindArgument(u"/nosaveload") >= 0;
  // What the window would show, as the plain-text report, but in the
  // terminal's UTF-8 rather than the report file's UTF-16. Built in memory:
  // the road needs no temporary folder.
  CapturedStandardOutput files(FileSystem());
  Platform captured;
  captured.files = &files;
  SaveResult result;
  {
    ScopedPlatform scope(captured);
    result = ExportInformation(state_, kReportPlainText, u"");
  }
  if (!result) return ReportOutcome(result);
  return Flushed(WriteStandardOutput(TerminalText(files.Bytes(), kReportPlainText)));
}

const char* CliUsage() {
  return "Usage: ohmbrook [options]\n"
         "Shows the batteries of this machine: without options a short summary of\n"
         "each battery, the AC power and the batteries of mice, keyboards and the like.\n"
         "\n"
         "  --report           the battery information as a plain-text report\n"
         "  --json             the batteries as a JSON document\n"
         "  --watch [SECONDS]  a live view, refreshed every SECONDS (5); q quits.\n"
         "                     Not on a terminal: one JSON document per line\n"
         "  --log FILE         append a log line per battery to FILE every interval,\n"
         "                     in the log file format of the .cfg file\n"
         "  --interval SECONDS the interval of --log (the .cfg file's LogInfoTime)\n"
         "  --chart LOGFILE [-o OUT.html]\n"
         "                     chart a log file as one HTML page: capacity and rate\n"
         "                     over time; standard output without -o\n"
         "  /stext FILE        save the battery information as plain text\n"
         "  /stab FILE         ... as tab-delimited text\n"
         "  /stabular FILE     ... as tabular text\n"
         "  /scomma FILE       ... as comma-delimited text\n"
         "  /shtml FILE        ... as HTML (horizontal)\n"
         "  /sverhtml FILE     ... as HTML (vertical)\n"
         "  /sxml FILE         ... as XML\n"
         "  /sjson FILE        save the JSON document\n"
         "                     an empty FILE (\"\") writes to standard output as text\n"
         "  /sort COLUMN       sort by a column number or title; ~COLUMN sorts\n"
         "                     descending; may be repeated\n"
         "  /nosort            keep the rows in their own order\n"
         "  /schart FILE       chart the log file that the .cfg file names, as HTML\n"
         "  /savelangfile      write the language file next to the program\n"
         "  --version          print the version\n"
         "  --help             show this text\n"
         "\n"
         "Exit codes: 0 ok, 1 a failed write, 2 bad usage.\n"
         "Settings are read from ohmbrook.cfg in $XDG_CONFIG_HOME/ohmbrook\n"
         "(~/.config/ohmbrook), or from the .cfg file next to the program when there\n"
         "is one. Batteries are read from /sys/class/power_supply, or from\n"
         "OHMBROOK_SYSFS_ROOT when set.\n";
}

}  // namespace ohm
