// Placeholder until the Win32 services land.
#include "platform/platform.h"

namespace ohm {
Platform NativePlatform() { return Platform{}; }
}  // namespace ohm
