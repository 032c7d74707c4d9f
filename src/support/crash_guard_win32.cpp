#include "support/crash_guard_win32.h"

namespace ohm {

LRESULT CallGuarded(HWND owner, GuardedCall call, void* context) { return call(context); }

}  // namespace ohm
