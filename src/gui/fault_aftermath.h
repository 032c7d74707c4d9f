// After a processor fault that the user chose to go past ("Continue" in the
// crash report), the program runs on with state that a handler may have left
// half-updated. From then on nothing it holds may be written over good data
// (the settings file above all): the next run starts from what was last
// saved before the fault. Whoever owns such state keeps the count it started
// with and compares.
#pragma once

#include <cstdint>

namespace ohm {

// The faults gone past in this process so far.
std::uint32_t ContinuedFaultCount();
// Called by the crash guard when a fault's report is answered with Continue.
void NoteContinuedFault();

}  // namespace ohm
