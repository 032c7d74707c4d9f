/*
 * Prints the version line as UTF-8; a failed write is reported and returns 1.
 */
#include <cstdio>

#include "app/cli_roads_posix.h"
#include "app/tool_loops_posix.h"
#include "app/tool_messages_posix.h"

namespace ohm {

int CliRoads::PrintVersion() {
  return WriteStandardOutput(ToUtf8(kVersionLine) + "\n") ? 0 : SayStandardOutputError();
}

}  // namespace ohm
