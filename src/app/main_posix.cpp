// Entry point of the Linux command-line tool.
#include <cstdio>
#include <cstring>

#include "app/cli_roads_posix.h"

int main(int argc, char** argv) {
  ohm::CommandLine command_line;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(ohm::CliUsage(), stdout);
      return 0;
    }
    command_line.AppendArgument(ohm::FromUtf8(argv[i]));
  }
  ohm::CliRoads roads(command_line);
  return ohm::RunProgram(command_line, roads);
}
