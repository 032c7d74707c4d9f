// The main window's rectangle when no placement was ever stored.
#pragma once

#include "settings/window_placement.h"

namespace ohm {

// The rectangle Windows gave the new window, widened to the width its page
// needs (never narrowed), then moved and, if it must, shrunk onto the work
// area. Screen coordinates.
PixelRect FirstRunWindowRect(const PixelRect& created, int needed_width, const PixelRect& work);

}  // namespace ohm
