// Menu, check box, combo box and edit helpers of the dialogs and the main window.
#pragma once

#include <windows.h>

#include "core/text.h"

namespace ohm {

// Ticks or clears a command on the popup at that position of the window's menu bar.
void CheckMenuCommand(HWND window, int popup_position, UINT command, bool on);

void SetCheckBox(HWND dialog, int control_id, bool on);
// True only for BST_CHECKED (not for the indeterminate state).
bool GetCheckBox(HWND dialog, int control_id);

// Adds the text with the number as its item data; returns the item's index.
int AddComboItem(HWND combo, const Text& text, LPARAM number);

// True for controls of the "edit" class, in any case.
bool IsEditControl(HWND control);

// The log file controls of the advanced options dialog.
inline constexpr int kLogFormatCombo = 1018;
inline constexpr int kLogFileNameEdit = 1019;

// The number of the selected log format; 0 when nothing is selected.
LPARAM SelectedLogFormat(HWND dialog);
// Selects the first item with that number; false when none has it.
bool SelectLogFormat(HWND dialog, LPARAM number);
void SetLogFileName(HWND dialog, const Text& name);
// At most 259 characters.
Text GetLogFileName(HWND dialog);

}  // namespace ohm
