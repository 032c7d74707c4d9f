/*
 * Carries out what the Linux command line asks for and ends each road with an exit code, 0 or the
 * one that comes back from telling the user of the failure. RunCommandLineExport takes options
 * such as /stext or /schart; when it finds none, RunWindow picks a road from the tool's own
 * options. Roads that read the batteries check the battery folder first and then start the history
 * recording. Reports are built in memory under a temporary platform and turned into Linux text,
 * unless the settings choose the Windows bytes for a file. The roads share state_, which holds the
 * settings and both lists.
 */
#include "app/cli_roads_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/battery_summary.h"
#include "app/captured_report.h"
#include "app/chart_export.h"
#include "app/health_export.h"
#include "app/health_recording.h"
#include "app/health_summary.h"
#include "app/command_line_export.h"
#include "app/json_export.h"
#include "app/linux_file_bytes.h"
#include "app/metrics_export.h"
#include "app/tool_loops_posix.h"
#include "app/tool_messages_posix.h"
#include "battery/unix_text.h"
#include "core/format.h"
#include "lang/language_settings.h"
#include "lang/language_writer.h"
#include "lang/load_text.h"
#include "platform/file_name_bytes.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"

namespace ohm {

namespace {
// The bytes go where the file name says, the standard output when it is
// empty; a failure names the file and ends with exit code 1.
int WriteTo(TextView path, std::string_view bytes) {
  // The empty name goes through stdio rather than through the platform's files, so its failure is
  // told as one of the standard output and not of a file.
  if (path.empty()) return WriteStandardOutput(bytes) ? 0 : SayStandardOutputError();
  Files& files = FileSystem();
  std::unique_ptr<OutputFile> file = files.CreateForWrite(path);
  if (!file || !file->Write(bytes.data(), bytes.size())) return SayFileError(path, files.LastError());
  return 0;
}

// Fits only a result of WriteStandardOutput, whose true already means that the bytes left the
// stdio buffer.
int Flushed(bool written) { return written ? 0 : SayStandardOutputError(); }

// A battery folder given by OHMBROOK_SYSFS_ROOT that is not there is a failed
// read, not a machine without batteries.
int MissingBatteryRoot() {
  // Returns 0 when there is nothing to complain about, which includes a variable that is unset or
  // empty; otherwise the error is already told and the result is the exit code.
  const char* root = std::getenv("OHMBROOK_SYSFS_ROOT");
  if (root == nullptr || *root == '\0') return 0;
  struct stat info{};
  // stat follows symbolic links, so a link to a folder passes as a folder.
  if (stat(root, &info) != 0) return SayFileError(FileNameFromBytes(root), errno);
  // Here stat has succeeded and left no error in errno, so the code for "not a directory" is given
  // by hand.
  return S_ISDIR(info.st_mode) ? 0 : SayFileError(FileNameFromBytes(root), ENOTDIR);
}
}  // namespace

bool WriteStandardOutput(std::string_view bytes) {
  // fwrite may only fill the buffer; a full disk often shows up first in the flush, so both must
  // succeed. No bytes at all count as written, as 0 equals 0, and are still flushed.
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

// The leading :: is needed: the member hides the free function of the same name, and a plain call
// would call itself without end. LoadLanguageFile below has the same trap.
int CliRoads::SaveLanguageFile() {
  ::ohm::SaveLanguageFile();
  return 0;
}

void CliRoads::LoadLanguageFile() { ::ohm::LoadLanguageFile(); }

void CliRoads::StartRecording() {
  // Set before the recording starts, so that a problem during the start can be told too. The exit
  // code of SayFileError is dropped: a history that cannot be kept does not fail the run.
  SetHealthProblemSayer([](TextView path, int error) { SayFileError(path, error); });
  // With --no-history the settings are not asked at all, as the && stops at its left side.
  StartHealthRecording(!options_.NoHistory && SettingsKeepBatteryHistory());
}

// True means that an export was asked for and exit_code is set, be it a success or a failure.
// False leaves exit_code untouched and sends the caller on to the next road.
bool CliRoads::RunCommandLineExport(int& exit_code) {
  // Looked for first, so /schart wins over any other export option on the same command line.
  const int chart = FindChartRequest(command_line_);
  if (chart >= 0) {
    // The empty log name makes RunChartExport take the log file that the settings name.
    exit_code = RunChart(TextView(), command_line_.ArgumentAt(chart));
    return true;
  }
  const ExportRequest request = FindExportRequest(command_line_);
  if (request.Format == 0) return false;
  const TextView file_name = command_line_.ArgumentAt(request.FileNameIndex);
  // This export and the import below stand before the battery folder check, so a wrong
  // OHMBROOK_SYSFS_ROOT does not stop them and neither starts the recording.
  if (request.Format == kHealthExport) {
    const SaveResult result = SaveHealthJson(file_name);
    exit_code = result ? 0 : SayFileError(file_name, result.Error);
    return true;
  }
  if (request.Format == kImportHistory) {
    // ImportHistory takes a span of Text, so the view is copied into a local that lives until the
    // call returns; the span covers just this one element.
    const Text file(file_name);
    exit_code = ImportHistory({&file, 1});
    return true;
  }
  // Must come before StartRecording and the reads below: a missing folder ends the run here with
  // its own message.
  exit_code = MissingBatteryRoot();
  if (exit_code != 0) return true;
  StartRecording();
  if (request.Format == kJsonExport) {
    const SaveResult result = SaveMachineJson(file_name);
    exit_code = result ? 0 : SayFileError(file_name, result.Error);
    return true;
  }
  if (request.Format == kMetricsExport) {
    const SaveResult result = SaveMachineMetrics(file_name);
    exit_code = result ? 0 : SayFileError(file_name, result.Error);
    return true;
  }
  // With Windows bytes chosen, the export writes the file itself and nothing is converted. The
  // standard output never takes this way and gets Linux text whatever the settings say.
  if (!file_name.empty() && WindowsFileBytesChosen()) {
    const SaveResult result = ohm::RunCommandLineExport(state_).Result;
    exit_code = result ? 0 : SayFileError(file_name, result.Error);
    return true;
  }
  // Built in memory, then written as Linux text where it was meant to go.
  CapturedReport files(FileSystem());
  // The capture was built around the files of the system before the swap below, so what it does
  // not catch itself still reaches them.
  Platform captured;
  captured.files = &files;
  ExportOutcome outcome;
  {
    // The braces matter: the scope has to end before WriteTo asks for FileSystem(), or the
    // converted report would land in the memory buffer again instead of in the file.
    ScopedPlatform scope(captured);
    outcome = ohm::RunCommandLineExport(state_);
  }
  // On failure the partly built report is thrown away, and the file that the user named has not
  // been touched.
  if (!outcome.Result) {
    exit_code = SayFileError(file_name, outcome.Result.Error);
    return true;
  }
  exit_code = WriteTo(file_name, UnixText(files.Bytes(), request.Format != kReportCommaDelimited));
  return true;
}

int CliRoads::RunWindow() {
  // Two switches split the roads. Those here return before the battery folder is checked and the
  // recording starts; the rest fall through to the second switch. A new road that reads the
  // batteries belongs in the second one.
  switch (options_.Road) {
    case ToolRoad::kHelp: return Flushed(WriteStandardOutput(CliUsage()));
    case ToolRoad::kChart: return RunChart(options_.ChartLog, options_.ChartOutput);
    case ToolRoad::kHealth: return PrintHealth();
    case ToolRoad::kImportHistory: return ImportHistory(options_.ImportFiles);
    default: break;
  }
  if (const int missing = MissingBatteryRoot(); missing != 0) return missing;
  StartRecording();
  switch (options_.Road) {
    case ToolRoad::kReport: return PrintReport();
    case ToolRoad::kJson: {
      const SaveResult result = SaveMachineJson(u"");
      return result ? 0 : SayFileError(TextView(), result.Error);
    }
    case ToolRoad::kWatch: return RunWatch(state_, options_);
    case ToolRoad::kLog: return RunLogLoop(state_, options_);
    case ToolRoad::kNotify: return RunNotifyLoop(state_, options_);
    case ToolRoad::kMetrics: {
      // An interval on the command line turns the single write into a loop that rewrites the file.
      if (options_.IntervalGiven) return RunMetricsLoop(state_, options_);
      const SaveResult result = SaveMachineMetrics(options_.MetricsFile);
      return result ? 0 : SayFileError(options_.MetricsFile, result.Error);
    }
    // Reached when no option chose a road; the roads of the first switch have returned by now.
    default: return PrintSummary();
  }
}

// Serves both /schart, with an empty log_file, and --chart, with the log file it was given.
int CliRoads::RunChart(TextView log_file, TextView out_file) {
  const ChartOutcome outcome = RunChartExport(state_, log_file, out_file);
  // Asked before Result, because a log without a readable line ends with exit code 1 whatever
  // Result holds.
  if (outcome.NothingToChart) return SayProblem(ToUtf8(LoadText(1453)), 1);
  if (outcome.Result) return 0;
  // A failed read of the standard input carries this device path; the message uses words that the
  // user knows instead.
  if (outcome.FailedPath == u"/dev/stdin") {
    return SayProblem(std::string("standard input: ") + std::strerror(outcome.Result.Error), 1);
  }
  return SayFileError(outcome.FailedPath, outcome.Result.Error);
}

int CliRoads::PrintHealth() {
  // Three outputs: JSON, an HTML chart, or text on the terminal. --json wins over -o, and its
  // empty name stands for the standard output.
  if (options_.HealthJson || options_.OutputGiven) {
    const TextView out = options_.HealthJson ? TextView() : TextView(options_.ChartOutput);
    const SaveResult result = options_.HealthJson ? SaveHealthJson(out) : SaveHealthChart(out);
    return result ? 0 : SayFileError(out, result.Error);
  }
  const HealthLoad load = LoadHealth();
  // Names the history file itself, as the user gave no file name on this road.
  if (!load.Result) return SayFileError(load.Path, load.Result.Error);
  return Flushed(WriteStandardOutput(ToUtf8(HealthSummary(load.Batteries, load.Path))));
}

int CliRoads::ImportHistory(std::span<const Text> files) {
  const ImportOutcome outcome = ImportHistoryFiles(files);
  // The reason is told in words here, since a file that is no battery report may have no system
  // error to show.
  if (outcome.NotAReport) return SayProblem(ToUtf8(Format(LoadText(1713), outcome.FailedPath)), 1);
  if (!outcome.Result) return SayFileError(outcome.FailedPath, outcome.Result.Error);
  Text names;
  // The separator is added only once names holds something: a.xml and b.xml give "a.xml, b.xml",
  // and a single file gets no comma.
  for (const Text& file : files) names += (names.empty() ? Text() : Text(u", ")) + file;
  return Flushed(WriteStandardOutput(ToUtf8(ImportSummary(outcome, names)) + "\n"));
}

int CliRoads::PrintSummary() {
  // Both lists are set up without controls before the settings are read into the state, the same
  // order that ExportInformation keeps.
  state_.Log.SetupLogList(nullptr);
  state_.Info.SetupInfoList(nullptr);
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  MachineSnapshot snapshot;
  ReadSystemSnapshot(snapshot);
  // getenv returns null for an unset variable, so WantsColour has to cope with null in both
  // places.
  const bool colour = WantsColour(isatty(STDOUT_FILENO), std::getenv("NO_COLOR"), std::getenv("TERM"));
  return Flushed(WriteStandardOutput(UnixText(ToUtf8(MachineSummary(snapshot, colour)), false)));
}

int CliRoads::PrintReport() {
  // Set here because this road calls ExportInformation directly; the export road clears the flag
  // and reads the settings regardless.
  state_.SettingsDisabled = command_line_.FindArgument(u"/nosaveload") >= 0;
  // What the window would show, as the plain-text report, but as Linux text
  // rather than the report file's UTF-16. Built in memory: the road needs no
  // temporary folder.
  CapturedReport files(FileSystem());
  Platform captured;
  captured.files = &files;
  SaveResult result;
  {
    ScopedPlatform scope(captured);
    // The empty file name means the standard output, which the capture replaces with its buffer.
    result = ExportInformation(state_, kReportPlainText, u"");
  }
  if (!result) return SayFileError(TextView(), result.Error);
  return Flushed(WriteStandardOutput(UnixText(files.Bytes(), true)));
}

// Returns a string literal, so the pointer stays valid for the whole run and is not to be freed.
// Its numbers, such as the 5 seconds of --watch or the limit of 86400, are plain text: when a
// default or a limit changes in the code, change it here too.
const char* CliUsage() {
  return "Usage: ohmbrook [options]\n"
         "Shows the batteries of this machine: without options a short summary of\n"
         "each battery, the AC power and the batteries of mice, keyboards and the like.\n"
         "\n"
         "  --report           the battery information as a plain-text report\n"
         "  --json             the batteries as a JSON document\n"
         "  --watch [SECONDS]  a live view, refreshed every SECONDS (5), fitted to the\n"
         "                     terminal; q quits. Not on a terminal: one JSON document\n"
         "                     per line\n"
         "  --log FILE         append a log line per battery to FILE every interval,\n"
         "                     in the log file format of the .cfg file, the battery's\n"
         "                     name last\n"
         "  --metrics FILE     write the batteries as Prometheus metrics, for a\n"
         "                     textfile collector; FILE is replaced whole\n"
         "  --notify           desktop notifications while running: battery low (10 %),\n"
         "                     critical (5 %), charged (AlertChargedPercent) and held\n"
         "                     at the charge limit, and a peripheral's low; through\n"
         "                     the session bus and libsystemd.so.0\n"
         "  --interval [SECONDS]\n"
         "                     the interval of --log and --notify (the .cfg file's\n"
         "                     LogInfoTime);\n"
         "                     with --metrics, rewrite FILE every interval until\n"
         "                     stopped\n"
         "  --chart LOGFILE [-o OUT.html]\n"
         "                     chart a log file as one HTML page: capacity and rate\n"
         "                     over time; standard output without -o\n"
         "  --health [--json | -o OUT.html]\n"
         "                     each battery's health over the months from the battery\n"
         "                     history: now, a year ago, wear per year and when it\n"
         "                     reaches 80 %; as JSON, or charted as one HTML page\n"
         "  --import-history FILE...\n"
         "                     add the capacity history of Windows' battery report\n"
         "                     (powercfg /batteryreport, XML or HTML) to the history\n"
         "  --no-history       keep no battery history in this run\n"
         "  /stext FILE        save the battery information as plain text\n"
         "  /stab FILE         ... as tab-delimited text\n"
         "  /stabular FILE     ... as tabular text\n"
         "  /scomma FILE       ... as comma-delimited text\n"
         "  /shtml FILE        ... as HTML (horizontal)\n"
         "  /sverhtml FILE     ... as HTML (vertical)\n"
         "  /sxml FILE         ... as XML\n"
         "  /sjson FILE        save the JSON document\n"
         "  /smetrics FILE     save the Prometheus metrics\n"
         "  /shealth FILE      save the battery history as JSON\n"
         "  /sort COLUMN       sort by a column number or title; ~COLUMN sorts\n"
         "                     descending; may be repeated\n"
         "  /nosort            keep the rows in their own order\n"
         "  /schart FILE       chart the log file that the .cfg file names, as HTML\n"
         "  /savelangfile      write the language file next to the program\n"
         "  --version          print the version\n"
         "  --help             show this text\n"
         "\n"
         "SECONDS are whole numbers from 1 to 86400. A FILE of - (or \"\") is the\n"
         "standard output; a LOGFILE of - the standard input. Files are UTF-8 text\n"
         "with LF line ends; WindowsFileBytes=1 in the .cfg file gives them the\n"
         "Windows program's bytes.\n"
         "Exit codes: 0 ok, 1 a failed read or write, 2 bad usage.\n"
         "Settings are read from ohmbrook.cfg in $XDG_CONFIG_HOME/ohmbrook\n"
         "(~/.config/ohmbrook), or from the .cfg file next to the program when there\n"
         "is one. Batteries are read from /sys/class/power_supply, or from\n"
         "OHMBROOK_SYSFS_ROOT when set. Every read of the batteries keeps a line a\n"
         "battery a day, at most, in the battery history: battery-history.tsv in\n"
         "$XDG_STATE_HOME/ohmbrook (~/.local/state/ohmbrook), next to a .cfg file\n"
         "next to the program, or in OHMBROOK_STATE_DIR when set;\n"
         "KeepBatteryHistory=0 in the .cfg file keeps none.\n";
}

}  // namespace ohm
