// A helper program run without a console window, waited for with a limit
// while the caller's windows keep painting.
#pragma once

#include <windows.h>

#include "core/text.h"

namespace ohm {

struct HiddenRun {
  DWORD Error = 0;  // why it could not start; 0 when it ran
  bool TimedOut = false;  // ended by us after the limit
  DWORD ExitCode = 0;
};

// `command_line` starts with the program, quoted.
HiddenRun RunHidden(TextView program, TextView command_line, DWORD limit_ms);

}  // namespace ohm
