// Entry point of the Linux command-line tool.
#include <cstdio>
#include <cstring>

#include "app/cli_roads_posix.h"
#include "platform/file_name_bytes.h"

int main(int argc, char** argv) {
  ohm::CommandLine command_line;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(ohm::CliUsage(), stdout);
      return 0;
    }
    // Byte for byte: a file name that is no UTF-8 must name the same file.
    command_line.AppendArgument(ohm::FileNameFromBytes(argv[i]));
  }
  ohm::CliRoads roads(command_line);
  return ohm::RunProgram(command_line, roads);
}
