// SIGINT and SIGTERM as a request to stop at the next safe point, for the
// tool's loops (--watch, --log).
#pragma once

#include <cstdint>

namespace ohm {

// Installs the handlers (without SA_RESTART, so that a wait ends at once)
// and ignores SIGPIPE, so that a closed pipe is a failed write.
void InstallStopSignals();
bool StopRequested();

// Waits up to `milliseconds` on the monotonic clock, or until a stop is
// requested or, with a terminal, a key arrives; returns the key, or -1.
int WaitForKeyOrStop(std::int64_t milliseconds, int key_descriptor);

// Milliseconds of the monotonic clock and of the wall clock.
std::int64_t MonotonicMilliseconds();
std::int64_t WallMilliseconds();

}  // namespace ohm
