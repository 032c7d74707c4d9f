// A control that shows a link (a static text, the status bar) made reachable
// with the keyboard: Tab stops on it, and Enter or Space opens it.
#pragma once

#include <windows.h>

namespace ohm {

// Opening sends the parent WM_COMMAND with the control's id and code 0, as
// a click on a button would. With draw_focus the control's whole client
// shows the focus rectangle; without it the owner draws the focus itself.
bool MakeKeyboardLink(HWND control, bool draw_focus);

}  // namespace ohm
