// A list view's header in the dark scheme. The dark header theme draws its
// text black and Wine has no dark theme at all: while dark the list's header
// items are painted here, text, sort arrow and all.
#pragma once

#include <windows.h>

namespace ohm {

// Hooks the list view (once; again does nothing) so that its header follows
// the program's scheme from now on.
void FollowSchemeInHeader(HWND list_view);

}  // namespace ohm
