#include "app/cli_roads_posix.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/captured_standard_output.h"
#include "app/command_line_export.h"
#include "lang/language_settings.h"
#include "lang/language_writer.h"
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
}  // namespace

int CliRoads::SaveLanguageFile() {
  ::ohm::SaveLanguageFile();
  return 0;
}

void CliRoads::LoadLanguageFile() { ::ohm::LoadLanguageFile(); }

bool CliRoads::RunCommandLineExport(int& exit_code) {
  ExportOutcome outcome = ohm::RunCommandLineExport(state_);
  if (!outcome.Ran) return false;
  exit_code = ReportOutcome(outcome.Result);
  return true;
}

int CliRoads::RunWindow() {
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
  std::string_view bytes = files.Bytes();
  if (bytes.substr(0, 2) == "\xFF\xFE") bytes.remove_prefix(2);
  const std::string text = ToUtf8(DecodeText(bytes, TextEncoding::Utf16Le));
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

const char* CliUsage() {
  return "Usage: ohmbrook [options]\n"
         "Shows the batteries of this machine; without options it prints the\n"
         "battery information as a plain-text report.\n"
         "\n"
         "  /stext FILE      save the battery information as plain text\n"
         "  /stab FILE       ... as tab-delimited text\n"
         "  /stabular FILE   ... as tabular text\n"
         "  /scomma FILE     ... as comma-delimited text\n"
         "  /shtml FILE      ... as HTML (horizontal)\n"
         "  /sverhtml FILE   ... as HTML (vertical)\n"
         "  /sxml FILE       ... as XML\n"
         "                   an empty FILE (\"\") writes to standard output\n"
         "  /sort COLUMN     sort by a column number or title; ~COLUMN sorts\n"
         "                   descending; may be repeated\n"
         "  /nosort          keep the rows in their own order\n"
         "  /savelangfile    write the language file next to the program\n"
         "  --version        print the version\n"
         "  --help           show this text\n"
         "\n"
         "Settings are read from the .cfg file next to the program. Batteries are\n"
         "read from /sys/class/power_supply, or from OHMBROOK_SYSFS_ROOT when set.\n";
}

}  // namespace ohm
