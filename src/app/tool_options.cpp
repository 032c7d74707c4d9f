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
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLongestInterval) return false;
  seconds = value;
  return true;
}

// Digits only: an optional number that is there, valid or not.
bool IsDigits(const char* text) {
  if (text == nullptr || *text == '\0') return false;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
  }
  return true;
}

// One entry per option; a new option is a new row. `value` is the argument
// after the option when the row takes one (null when an optional one is
// missing).
struct OptionRow {
  const char* Name;
  enum class Value : std::uint8_t { kNone, kRequired, kOptionalNumber } Takes;
  bool (*Apply)(ToolOptions& options, const char* value);
};

bool SetRoad(ToolOptions& options, ToolRoad road) {
  if (options.Road != ToolRoad::kSummary && options.Road != road) {
    options.Error = "only one of --report, --json, --watch, --log and --chart may be given";
    return false;
  }
  options.Road = road;
  return true;
}

constexpr OptionRow kOptions[] = {
    {"--help", OptionRow::Value::kNone, [](ToolOptions& o, const char*) { return SetRoad(o, ToolRoad::kHelp); }},
    {"-h", OptionRow::Value::kNone, [](ToolOptions& o, const char*) { return SetRoad(o, ToolRoad::kHelp); }},
    {"--report", OptionRow::Value::kNone, [](ToolOptions& o, const char*) { return SetRoad(o, ToolRoad::kReport); }},
    {"--json", OptionRow::Value::kNone, [](ToolOptions& o, const char*) { return SetRoad(o, ToolRoad::kJson); }},
    {"--watch", OptionRow::Value::kOptionalNumber,
     [](ToolOptions& o, const char* value) {
       if (value != nullptr && !ParseSeconds(value, o.WatchSeconds)) {
         o.Error = "--watch takes a number of seconds from 1 to 86400";
         return false;
       }
       return SetRoad(o, ToolRoad::kWatch);
     }},
    {"--log", OptionRow::Value::kRequired,
     [](ToolOptions& o, const char* value) {
       o.LogFile = FileNameFromBytes(value);
       return SetRoad(o, ToolRoad::kLog);
     }},
    {"--chart", OptionRow::Value::kRequired,
     [](ToolOptions& o, const char* value) {
       o.ChartLog = FileNameFromBytes(value);
       return SetRoad(o, ToolRoad::kChart);
     }},
    {"-o", OptionRow::Value::kRequired,
     [](ToolOptions& o, const char* value) {
       o.ChartOutput = FileNameFromBytes(value);
       return true;
     }},
    {"--interval", OptionRow::Value::kRequired,
     [](ToolOptions& o, const char* value) {
       if (ParseSeconds(value, o.IntervalSeconds)) return true;
       o.Error = "--interval takes a number of seconds from 1 to 86400";
       return false;
     }},
};

// The Windows-style options whose next argument is their value, whatever it looks like.
bool TakesValue(const char* argument) {
  const Text text = FromUtf8(argument);
  return SaveOptionFormat(text) != 0 || EqualsNoCase(text, u"/sjson") || EqualsNoCase(text, u"/sort") ||
         EqualsNoCase(text, u"/schart");
}

}  // namespace

bool ParseToolArguments(int argc, const char* const* argv, ToolOptions& options, CommandLine& command_line) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (TakesValue(argument) && i + 1 < argc) {
      command_line.AppendArgument(FileNameFromBytes(argument));
      command_line.AppendArgument(FileNameFromBytes(argv[++i]));
      continue;
    }
    if (argument[0] != '-' || std::strcmp(argument, "--version") == 0) {
      // Byte for byte: a file name that is no UTF-8 must name the same file.
      command_line.AppendArgument(FileNameFromBytes(argument));
      continue;
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& candidate : kOptions) {
      if (std::strcmp(candidate.Name, argument) == 0) row = &candidate;
    }
    if (row == nullptr) {
      options.Error = std::string("unknown option ") + argument;
      return false;
    }
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (row->Takes == OptionRow::Value::kRequired && value == nullptr) {
      options.Error = std::string(row->Name) + " needs a value";
      return false;
    }
    if (row->Takes == OptionRow::Value::kOptionalNumber && !IsDigits(value)) value = nullptr;
    if (row->Takes != OptionRow::Value::kNone && value != nullptr) ++i;
    if (!row->Apply(options, value)) return false;
  }
  return true;
}

}  // namespace ohm
