// Small window, font, cursor and shell helpers.
#pragma once

#include <windows.h>

#include "core/text.h"

namespace ohm {

// Centres a top-level window on its owner, within the work area of the
// owner's monitor (without an owner: of the foreground window's monitor).
// Its size stays.
void CenterWindow(HWND window);

// Fills the rectangle with the colour (the DC's brush colour changes).
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);

// Gives the window the right-to-left layout.
void SetRtlStyle(HWND window);

// Shows the hourglass; RestoreCursor brings back the cursor it replaced.
void SetWaitCursor();
void RestoreCursor();

// Opens a file or address with the shell's "open" verb.
bool OpenWithShell(HWND owner, const Text& target);
// Tests take what OpenWithShell is given instead of starting a program.
// Null restores the shell.
using ShellOpenHook = bool (*)(HWND owner, const Text& target);
void SetShellOpenHook(ShellOpenHook hook);

// True on the NT family; the version is asked once per run.
bool IsWindowsNT();

}  // namespace ohm
