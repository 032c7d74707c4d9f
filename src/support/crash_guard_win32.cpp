/*
 * Runs a handler through its function pointer and hands back what it returns.
 */
#include "support/crash_guard_win32.h"

namespace ohm {

LRESULT CallGuarded(HWND owner, GuardedCall call, void* context) { return call(context); }

#ifdef OHMBROOK_TEST_HOOKS
void RaiseTestFault() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}
#endif

}  // namespace ohm
