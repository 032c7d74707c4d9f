// Entry point of the Linux command-line tool.
#include <cstdio>

#include "app/cli_roads_posix.h"
#include "app/tool_options.h"

int main(int argc, char** argv) {
  ohm::CommandLine command_line;
  ohm::ToolOptions options;
  if (!ohm::ParseToolArguments(argc, argv, options, command_line)) {
    std::fprintf(stderr, "ohmbrook: %s\n\n%s", options.Error.c_str(), ohm::CliUsage());
    return 2;
  }
  ohm::CliRoads roads(command_line, options);
  return ohm::RunProgram(command_line, roads);
}
