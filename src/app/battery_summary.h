// The Linux tool's default output: a short block per battery with only the
// values that are known, each with its unit, then the AC state and the
// peripherals' batteries.
#pragma once

#include "battery/machine_snapshot.h"
#include "core/text.h"

namespace ohm {

// With colour, the battery names are bold and the percent is green, yellow or
// red by its level (ANSI escapes). Labels and words come from the string table.
Text MachineSummary(const MachineSnapshot& snapshot, bool colour);

// Colour only on a terminal, and never when NO_COLOR is set to anything or
// the terminal is dumb.
bool WantsColour(bool is_terminal, const char* no_color, const char* term);

}  // namespace ohm
