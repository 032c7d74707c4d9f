// The services of the desktop that the window's commands hand work to: the
// shell that opens reports and addresses, and the Save As dialog. Tests put
// their own in place so that no browser and no person is needed.
#pragma once

#include <windows.h>

#include "support/text.h"

namespace ohm {

struct Desktop {
  bool (*OpenWithShell)(HWND owner, const Text& target);
  bool (*ChooseSaveFile)(HWND owner, TextView filter, TextView title, TextView default_extension, Text& path,
                         int* filter_index);
};

// The services in force; the real ones unless a test replaced them.
Desktop& DesktopServices();
// Puts the real services back.
void ResetDesktopServices();

}  // namespace ohm
