// The common Save As dialog.
#pragma once

#include <windows.h>

#include "core/text.h"

namespace ohm {

// filter: pairs of display name and pattern, each ended by a zero, the list
// ended by one more (as BuildFileFilter makes it). path: the proposed name in,
// the chosen one out, at most 259 characters. filter_index (may be null): the
// 1-based filter to start with, the one chosen on success. confirm_overwrite:
// ask before an existing file is chosen (not for a file that is only appended
// to). False on cancel or failure, leaving path and index unchanged.
bool ChooseSaveFile(HWND owner, TextView filter, TextView title, TextView default_extension, Text& path,
                    int* filter_index, bool confirm_overwrite);

// Tests answer in place of the dialog, so that no person is needed. Null
// restores the dialog.
using SaveFileHook = bool (*)(HWND owner, TextView filter, TextView title, TextView default_extension, Text& path,
                              int* filter_index, bool confirm_overwrite);
void SetSaveFileHook(SaveFileHook hook);

}  // namespace ohm
