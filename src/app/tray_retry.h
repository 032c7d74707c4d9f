// When an icon the shell refused is offered again. At logon the program may
// start before the notification area is ready to take icons; after that a
// refusal is the shell's answer.
#pragma once

#include <cstdint>

namespace ohm {

inline constexpr std::uint32_t kTrayRetryPeriodMs = 2 * 60 * 1000;
inline constexpr std::uint32_t kTrayRetryIntervalMs = 5 * 1000;

// Whether an add refused at `now` is tried again: within the first two
// minutes after `started`, both tick counts that wrap like GetTickCount.
bool TrayRetryAllowed(std::uint32_t started, std::uint32_t now);

}  // namespace ohm
