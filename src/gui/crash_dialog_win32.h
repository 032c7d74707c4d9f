// Dialog 107: the report of a caught fault, with buttons to copy it, to go on
// and to end the program.
#pragma once

#include <windows.h>

#include <cstddef>
#include <span>

#include "gui/crash_guard_win32.h"
#include "gui/crash_report.h"

namespace ohm {

// Shows the report of the state's fault modally, from the resource module
// and untranslated. Returns the id it ended with: IDOK for "Continue",
// IDCANCEL for "Terminate Application", Esc and the close box; -1 when the
// dialog cannot be created.
INT_PTR ShowCrashReport(HWND owner, const CrashState& state);

// The report text of the state's fault: code, address and module, the
// registers of this processor, and 128 bytes at the stack pointer and at the
// instruction pointer (an empty line for memory that cannot be read).
std::size_t CrashReportText(const CrashState& state, std::span<char16_t, kCrashReportChars> output);

}  // namespace ohm
