// Every handler of a window or dialog runs inside this guard: a processor
// fault in it is reported instead of ending the program without a word.
#pragma once

#include <windows.h>

namespace ohm {

using GuardedCall = LRESULT (*)(void* context);

// Runs the call. A processor fault inside it shows the crash report (owned by
// `owner`, unless a report is already open); then "Terminate Application"
// ends the process with exit code 1, and otherwise the call counts as done
// with the result 0 and the run as one that went past a fault (see
// gui/fault_aftermath.h). Guards nest: a fault returns to the innermost one.
LRESULT CallGuarded(HWND owner, GuardedCall call, void* context);

template <class Handler>
LRESULT RunGuarded(HWND owner, Handler& handler) {
  return CallGuarded(
      owner, [](void* context) -> LRESULT { return (*static_cast<Handler*>(context))(); }, &handler);
}

// The last fault taken by a guard, shared by all of them.
struct CrashState {
  EXCEPTION_RECORD record{};
  CONTEXT context{};
  bool dialog_open = false;
  // What the crash report ended with the last time; 0 before any crash.
  INT_PTR answer = 0;
};

CrashState& GetCrashState();

// What must not outlive the process when a report's answer ends it (the
// notification-area icon); runs just before the end. Null clears it.
using TerminateCleanup = void (*)(void* context);
void SetTerminateCleanup(TerminateCleanup cleanup, void* context);
// Runs the cleanup that is set.
void RunTerminateCleanup();

#ifdef OHMBROOK_TEST_HOOKS
// Writes through a null pointer, for tests that need a fault in a handler.
void RaiseTestFault();
#endif

}  // namespace ohm
