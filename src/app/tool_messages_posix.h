// How the Linux tool says that something failed: "ohmbrook: WHAT: message"
// on standard error, WHAT being the file or "standard output".
#pragma once

#include <string_view>

#include "core/text.h"

namespace ohm {

// Says the system's error for the file (empty: the standard output); returns 1.
int SayFileError(TextView path, int error);

// Says a failed write to the standard output, from errno; returns 1.
int SayStandardOutputError();

// Bad usage: the problem and a hint to --help; returns 2.
int SayUsageError(std::string_view problem);

// The problem without a file ("No battery found."); returns `exit_code`.
int SayProblem(std::string_view problem, int exit_code);

}  // namespace ohm
