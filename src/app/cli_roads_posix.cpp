#include "app/cli_roads_posix.h"

#include <cstdio>

namespace ohm {

namespace {
int NotBuiltYet(const char* what) {
  std::fprintf(stderr, "ohmbrook: %s is not available in this build yet\n", what);
  return 2;
}
}  // namespace

int CliRoads::SaveLanguageFile() { return NotBuiltYet("writing the language file"); }

void CliRoads::LoadLanguageFile() {}

bool CliRoads::RunCommandLineExport(int& exit_code) {
  if (FindExportRequest(command_line_).Format == 0) return false;
  exit_code = NotBuiltYet("the report export");
  return true;
}

int CliRoads::RunWindow() { return NotBuiltYet("the battery information report"); }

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
         "  --help           show this text\n"
         "\n"
         "Settings are read from the .cfg file next to the program. Batteries are\n"
         "read from /sys/class/power_supply, or from OHMBROOK_SYSFS_ROOT when set.\n";
}

}  // namespace ohm
