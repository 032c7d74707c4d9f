/*
 * Turns the tool's argv into two results: its own options fill a ToolOptions through a table of
 * rows, while the Windows-style ones are passed on as arguments of a CommandLine.
 * ParseToolArguments walks the words once and tries the Windows-style options first, then the
 * table, then stray words. A step that fails stores its message in Error and returns false, which
 * ends the walk at once. Rules that join several options are checked after the walk, so that those
 * options may come in either order.
 */
#include "app/tool_options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/file_name_bytes.h"

namespace ohm {

namespace {

constexpr int kLongestInterval = 86400;

// A whole number of seconds from 1 to a day.
bool ParseSeconds(std::string_view text, int& seconds) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end test refuses "10s"; an
  // empty text or an overflowing number sets the error. `seconds` keeps its old value on each
  // failure.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLongestInterval) return false;
  seconds = value;
  return true;
}

// Returns false in every case, so that a row can hand the result straight back as its own.
bool SecondsError(ToolOptions& options, const char* option, const char* value) {
  options.Error = std::string(option) + ": '" + value + "' is not a whole number of seconds from 1 to 86400";
  return false;
}

// One entry per option; a new option is a new row. `value` is the argument
// after the option when the row takes one (null when an optional one is
// missing).
struct OptionRow {
  const char* Name;
  enum class Value : std::uint8_t { kNone, kRequired, kOptional } Takes;
  const char* ValueName;  // for "needs" messages
  // False ends the parse; the function has then already set Error.
  bool (*Apply)(ToolOptions& options, const char* value);
};

bool SetRoad(ToolOptions& options, ToolRoad road) {
  // kSummary counts as no choice yet. The same road may be given twice: "--log a --log b" passes
  // and keeps b.
  if (options.Road != ToolRoad::kSummary && options.Road != road) {
    options.Error =
        "only one of --report, --json, --watch, --log, --metrics, --notify, --chart, --health and --import-history "
        "may be given";
    return false;
  }
  options.Road = road;
  return true;
}

bool SetHelp(ToolOptions& o, const char*) { return SetRoad(o, ToolRoad::kHelp); }

constexpr OptionRow kOptions[] = {
    {"--help", OptionRow::Value::kNone, "", SetHelp},
    {"-h", OptionRow::Value::kNone, "", SetHelp},
    {"/?", OptionRow::Value::kNone, "", SetHelp},
    {"--report", OptionRow::Value::kNone, "", [](ToolOptions& o, const char*) { return SetRoad(o, ToolRoad::kReport); }},
    {"--json", OptionRow::Value::kNone, "",
     [](ToolOptions& o, const char*) {
       // --health --json: the history as JSON rather than as text.
       if (o.Road == ToolRoad::kHealth) return o.HealthJson = true;
       return SetRoad(o, ToolRoad::kJson);
     }},
    {"--health", OptionRow::Value::kNone, "",
     [](ToolOptions& o, const char*) {
       // An earlier --json has already taken the kJson road. Going back to kSummary lets SetRoad
       // accept kHealth, so "--json --health" and "--health --json" end in the same state.
       if (o.Road == ToolRoad::kJson) {
         o.Road = ToolRoad::kSummary;
         o.HealthJson = true;
       }
       return SetRoad(o, ToolRoad::kHealth);
     }},
    {"--import-history", OptionRow::Value::kRequired, "a FILE",
     [](ToolOptions& o, const char* value) {
       // Added to the list rather than replacing it, so a repeated option keeps the files before
       // it.
       o.ImportFiles.push_back(FileNameFromBytes(value));
       return SetRoad(o, ToolRoad::kImportHistory);
     }},
    {"--no-history", OptionRow::Value::kNone, "",
     [](ToolOptions& o, const char*) { return o.NoHistory = true; }},
    {"--watch", OptionRow::Value::kOptional, "SECONDS",
     [](ToolOptions& o, const char* value) {
       // Without a value WatchSeconds stays as it was.
       if (value != nullptr && !ParseSeconds(value, o.WatchSeconds)) return SecondsError(o, "--watch", value);
       return SetRoad(o, ToolRoad::kWatch);
     }},
    {"--log", OptionRow::Value::kRequired, "a FILE",
     [](ToolOptions& o, const char* value) {
       o.LogFile = FileNameFromBytes(value);
       return SetRoad(o, ToolRoad::kLog);
     }},
    {"--metrics", OptionRow::Value::kRequired, "a FILE",
     [](ToolOptions& o, const char* value) {
       o.MetricsFile = std::strcmp(value, "-") == 0 ? Text() : FileNameFromBytes(value);
       return SetRoad(o, ToolRoad::kMetrics);
     }},
    {"--notify", OptionRow::Value::kNone, "", [](ToolOptions& o, const char*) { return SetRoad(o, ToolRoad::kNotify); }},
    {"--chart", OptionRow::Value::kRequired, "a LOGFILE",
     [](ToolOptions& o, const char* value) {
       // "-": the log comes from the standard input.
       o.ChartLog = std::strcmp(value, "-") == 0 ? Text(u"/dev/stdin") : FileNameFromBytes(value);
       return SetRoad(o, ToolRoad::kChart);
     }},
    {"-o", OptionRow::Value::kRequired, "a FILE",
     [](ToolOptions& o, const char* value) {
       o.ChartOutput = std::strcmp(value, "-") == 0 ? Text() : FileNameFromBytes(value);
       // "-o -" leaves ChartOutput empty, so the name cannot tell whether -o was given; the checks
       // after the walk need this flag.
       o.OutputGiven = true;
       return true;
     }},
    {"--interval", OptionRow::Value::kOptional, "SECONDS",
     [](ToolOptions& o, const char* value) {
       o.IntervalGiven = true;
       // Only a value that ParseSeconds refuses reaches SecondsError. ParseSeconds never stores 0,
       // which RunNotifyLoop takes as leave to use the interval from the settings.
       return value == nullptr || ParseSeconds(value, o.IntervalSeconds) || SecondsError(o, "--interval", value);
     }},
};

// The Windows-style options that stand alone.
constexpr const char* kSwitches[] = {"/nosort", "/nosaveload", "/savelangfile", "/deleteregkey", "/version",
                                     "--version"};

bool IsSwitch(const char* argument) {
  for (const char* option : kSwitches) {
    // These match in any case, "/NoSort" too, while the names in kOptions must match exactly.
    if (EqualsNoCase(FromUtf8(argument), FromUtf8(option))) return true;
  }
  return false;
}

// The Windows-style options whose next argument is their value, whatever it
// looks like: a FILE, or the COLUMN of "/sort".
enum class WindowsValue : std::uint8_t { kNone, kFile, kColumn };

WindowsValue WindowsValueOf(const char* argument) {
  const Text text = FromUtf8(argument);
  if (SaveOptionFormat(text) != 0 || EqualsNoCase(text, u"/sjson") || EqualsNoCase(text, u"/smetrics") ||
      EqualsNoCase(text, u"/schart") || EqualsNoCase(text, u"/shealth") || EqualsNoCase(text, u"/importhistory")) {
    return WindowsValue::kFile;
  }
  return EqualsNoCase(text, u"/sort") ? WindowsValue::kColumn : WindowsValue::kNone;
}

// A word that is neither an option nor an option's value.
bool Stray(ToolOptions& options, const char* argument) {
  options.Error = std::string("unexpected argument '") + argument + "'";
  return false;
}

// An optional value is the next word unless that is an option of its own.
bool IsOptionalValue(const char* next) {
  // "--watch --json" leaves --json for the next round. Any other word that is not empty is taken
  // as the value, so "--watch soon" fails as a bad number, not as a stray word.
  return next != nullptr && next[0] != '-' && next[0] != '/' && next[0] != '\0';
}

}  // namespace

// On false, Error holds the message, and both results may be partly filled with what came before
// the failing word.
bool ParseToolArguments(int argc, const char* const* argv, ToolOptions& options, CommandLine& command_line) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (const WindowsValue takes = WindowsValueOf(argument); takes != WindowsValue::kNone) {
      if (next == nullptr) {
        options.Error = std::string(argument) + (takes == WindowsValue::kFile ? " needs a FILE" : " needs a COLUMN");
        return false;
      }
      command_line.AppendArgument(FileNameFromBytes(argument));
      // Byte for byte: a file name that is no UTF-8 must name the same file.
      const bool dash = takes == WindowsValue::kFile && std::strcmp(next, "-") == 0;
      // The dash becomes an empty argument rather than being dropped, because FindExportRequest
      // finds the file name by its place right after the option. For "/sort" a dash stays a dash.
      command_line.AppendArgument(dash ? Text() : FileNameFromBytes(next));
      ++i;
      continue;
    }
    if (IsSwitch(argument)) {
      command_line.AppendArgument(FileNameFromBytes(argument));
      continue;
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& candidate : kOptions) {
      if (std::strcmp(candidate.Name, argument) == 0) row = &candidate;
    }
    if (row == nullptr) {
      // A path is a stray word, whatever its first character.
      const bool option = (argument[0] == '-' || argument[0] == '/') && argument[1] != '\0' &&
                          std::strchr(argument + 1, '/') == nullptr;
      // --import-history takes every file that follows it.
      if (!option && options.Road == ToolRoad::kImportHistory) {
        // The test is on the road, not on the word before, so in "--import-history a --no-history
        // b" the file b is still added.
        options.ImportFiles.push_back(FileNameFromBytes(argument));
        continue;
      }
      // "/tmp/a" has a second slash and "-" has nothing after it, so both are words; "/a" counts
      // as an option and is reported as unknown, even after --import-history.
      if (!option) return Stray(options, argument);
      options.Error = std::string("unknown option '") + argument + "'";
      return false;
    }
    // Only a missing word is an error here: "--log --json" logs to a file named "--json".
    if (row->Takes == OptionRow::Value::kRequired && next == nullptr) {
      options.Error = std::string(row->Name) + " needs " + row->ValueName;
      return false;
    }
    const char* value = nullptr;
    if (row->Takes == OptionRow::Value::kRequired || (row->Takes == OptionRow::Value::kOptional && IsOptionalValue(next))) {
      value = next;
      ++i;
    }
    if (!row->Apply(options, value)) return false;
  }
  // Checked only now, since "--interval 5 --log f" names its road after the interval.
  if (options.IntervalGiven && options.Road != ToolRoad::kLog && options.Road != ToolRoad::kMetrics &&
      options.Road != ToolRoad::kNotify) {
    options.Error = "--interval is only for --log, --metrics and --notify";
    return false;
  }
  if (options.OutputGiven && options.Road != ToolRoad::kChart && options.Road != ToolRoad::kHealth) {
    options.Error = "-o is only for --chart and --health";
    return false;
  }
  // HealthJson is set only on the way to kHealth or on it, and SetRoad lets no other road follow,
  // so the road needs no test here.
  if (options.OutputGiven && options.HealthJson) {
    options.Error = "--health takes --json or -o, not both";
    return false;
  }
  return true;
}

}  // namespace ohm
