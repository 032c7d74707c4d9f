#include <cstdio>

#include "app/cli_roads_posix.h"

namespace ohm {

int CliRoads::PrintVersion() {
  std::fputs((ToUtf8(kVersionLine) + "\n").c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace ohm
