// Entry point of the Linux command-line tool.
#include "app/cli_roads_posix.h"
#include "app/tool_messages_posix.h"
#include "app/tool_options.h"

// The parser fills both the options and the command line; when it fails, options.Error is reported
// and no road is built.
int main(int argc, char** argv) {
  ohm::CommandLine command_line;
  ohm::ToolOptions options;
  if (!ohm::ParseToolArguments(argc, argv, options, command_line)) return ohm::SayUsageError(options.Error);
  ohm::CliRoads roads(command_line, options);
  return ohm::RunProgram(command_line, roads);
}
