// Every handler of a window or dialog runs inside this guard: a processor
// fault in it is reported instead of ending the program without a word.
#pragma once

#include <windows.h>

namespace ohm {

using GuardedCall = LRESULT (*)(void* context);

// Runs the call; after a fault that the user chose to survive, returns 0.
LRESULT CallGuarded(HWND owner, GuardedCall call, void* context);

template <class Handler>
LRESULT RunGuarded(HWND owner, Handler& handler) {
  return CallGuarded(
      owner, [](void* context) -> LRESULT { return (*static_cast<Handler*>(context))(); }, &handler);
}

#ifdef OHMBROOK_TEST_HOOKS
// Writes through a null pointer, for the tests of the guard.
void RaiseTestFault();
#endif

}  // namespace ohm
