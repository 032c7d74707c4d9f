// A toolbar that the keyboard can use: reached with Tab, it shows a hot
// button, the arrow keys (and Home, End) move it, Enter or Space presses it.
#pragma once

#include <windows.h>

namespace ohm {

// Pressing sends the parent WM_COMMAND with the button's command and code 0,
// as a click would.
bool MakeKeyboardToolbar(HWND toolbar);

}  // namespace ohm
