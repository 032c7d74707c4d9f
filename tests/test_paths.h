// Paths of the source and build trees as the running test binary sees them
// (under Wine the Unix tree is drive Z:).
#pragma once

#include "core/text.h"

namespace ohm::test {

Text SourcePath(const char* relative);
Text BinaryPath(const char* relative);

}  // namespace ohm::test
