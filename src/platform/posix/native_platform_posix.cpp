// Placeholder until the POSIX services land.
#include "platform/platform.h"

namespace ohm {
Platform NativePlatform() { return Platform{}; }
}  // namespace ohm
