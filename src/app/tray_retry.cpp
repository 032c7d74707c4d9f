#include "app/tray_retry.h"

namespace ohm {

// Unsigned difference: right across the tick count's wrap after 49.7 days.
bool TrayRetryAllowed(std::uint32_t started, std::uint32_t now) { return now - started < kTrayRetryPeriodMs; }

}  // namespace ohm
