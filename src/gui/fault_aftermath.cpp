/*
 * Holds the process-wide count of continued faults, which starts at zero.
 */
#include "gui/fault_aftermath.h"

namespace ohm {

namespace {
std::uint32_t g_continued_faults = 0;
}

std::uint32_t ContinuedFaultCount() { return g_continued_faults; }

void NoteContinuedFault() { ++g_continued_faults; }

}  // namespace ohm
