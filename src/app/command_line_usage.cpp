#include "app/command_line_usage.h"

#include <array>
#include <utility>

#include "app/chart_export.h"
#include "app/program.h"
#include "core/format.h"
#include "lang/load_text.h"

namespace ohm {

namespace {

// Options that stand alone; the export options and "/sort" take the next argument.
constexpr std::array<const char16_t*, 7> kSwitches = {u"/nosort", u"/nosaveload", u"/savelangfile", u"/deleteregkey",
                                                      u"/version", u"--version", u"/?"};

bool NamesFile(TextView argument) {
  return SaveOptionFormat(argument) != 0 || EqualsNoCase(argument, u"/sjson") || EqualsNoCase(argument, u"/smetrics") ||
         EqualsNoCase(argument, u"/schart") || EqualsNoCase(argument, u"/shealth") ||
         EqualsNoCase(argument, u"/importhistory");
}

bool IsSwitch(TextView argument) {
  for (const char16_t* option : kSwitches) {
    if (EqualsNoCase(argument, option)) return true;
  }
  return false;
}

bool LooksLikeOption(TextView argument) {
  return argument.size() >= 2 && (argument[0] == u'/' || argument[0] == u'-');
}

// The file name that the export road would write to: the chart's, else the report's.
int ExportFileNameIndex(const CommandLine& command_line) {
  const int chart = FindChartRequest(command_line);
  return chart >= 0 ? chart : FindExportRequest(command_line).FileNameIndex;
}

struct UsageLine {
  const char16_t* Option;  // empty: the description continues the line above
  std::uint32_t Description;
};

constexpr UsageLine kUsageLines[] = {
    {u"/stext FILE", 1506},   {u"/stab FILE", 1507},    {u"/stabular FILE", 1508}, {u"/scomma FILE", 1509},
    {u"/shtml FILE", 1510},   {u"/sverhtml FILE", 1511}, {u"/sxml FILE", 1512},     {u"/sjson FILE", 1513},
    {u"/smetrics FILE", 1524}, {u"/schart FILE", 1514},  {u"/shealth FILE", 1711}, {u"/importhistory FILE", 1712},
    {u"", 1515},              {u"/sort COLUMN", 1516},   {u"", 1523},
    {u"/nosort", 1517},       {u"/nosaveload", 1518},   {u"/savelangfile", 1519},  {u"/version", 1520},
    {u"/?", 1521},
};

}  // namespace

UsageCheck CheckUsage(const CommandLine& command_line, bool has_standard_output) {
  if (const int help = command_line.FindArgument(u"/?"); help >= 0) return {UsageVerdict::kHelp, help};
  const int last = command_line.Count() - 1;
  bool is_value = false;
  for (int i = 0; i <= last; ++i) {
    const TextView argument = command_line.ArgumentAt(i);
    const bool names_file = NamesFile(argument);
    // The export road looks for a file name after any export option, even
    // one that stands where a value goes; in the last place it finds none.
    if (names_file && i == last) return {UsageVerdict::kMissingFileName, i};
    if (std::exchange(is_value, false)) continue;
    if (names_file || EqualsNoCase(argument, u"/sort")) {
      is_value = true;
    } else if (!IsSwitch(argument) && LooksLikeOption(argument)) {
      return {UsageVerdict::kUnknownOption, i};
    }
  }
  const int file = ExportFileNameIndex(command_line);
  if (file > 0 && command_line.ArgumentAt(file).empty() && !has_standard_output) {
    return {UsageVerdict::kNoStandardOutput, file - 1};
  }
  return {};
}

Text UsageProblemText(const CommandLine& command_line, const UsageCheck& check) {
  const TextView argument = command_line.ArgumentAt(check.Index);
  switch (check.Verdict) {
    case UsageVerdict::kMissingFileName: return Format(LoadTextView(1500), argument);
    case UsageVerdict::kUnknownOption: return Format(LoadTextView(1501), argument);
    case UsageVerdict::kNoStandardOutput: return Format(LoadTextView(1502), argument);
    default: return Text();
  }
}

Text UsageText(UsageLayout layout) {
  Text text;
  AppendFormat(text, u"%s\r\n%s\r\n\r\n", LoadTextView(1504), LoadTextView(1505));
  for (const UsageLine& line : kUsageLines) {
    const TextView description = LoadTextView(line.Description);
    if (layout == UsageLayout::kStream) {
      AppendFormat(text, u"  %-16s %s\r\n", line.Option, description);
    } else {
      // Tab stops are eight average characters apart: the short options take two.
      AppendFormat(text, u"%s%s%s\r\n", line.Option, TextView(u"\t\t", TextView(line.Option).size() <= 8 ? 2 : 1),
                   description);
    }
  }
  AppendFormat(text, u"\r\n%s\r\n", LoadTextView(1522));
  return text;
}

}  // namespace ohm
