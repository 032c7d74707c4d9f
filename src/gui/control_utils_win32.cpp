/*
 * Wraps the window messages for menu ticks, check boxes, combo boxes and edit fields in small
 * calls. The log format functions identify an entry by its item data, the number AddComboItem
 * stores, so they do not depend on the order of the list.
 */
#include "gui/control_utils_win32.h"

namespace ohm {

void CheckMenuCommand(HWND window, int popup_position, UINT command, bool on) {
  CheckMenuItem(GetSubMenu(GetMenu(window), popup_position), command,
                MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void SetCheckBox(HWND dialog, int control_id, bool on) {
  SendDlgItemMessageW(dialog, control_id, BM_SETCHECK, on ? 1 : 0, 0);
}

bool GetCheckBox(HWND dialog, int control_id) {
  return SendDlgItemMessageW(dialog, control_id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int AddComboItem(HWND combo, const Text& text, LPARAM number) {
  // A sorted combo box may insert the text anywhere, so the number is attached at the index this
  // message returns.
  const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(text)));
  SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), number);
  return static_cast<int>(index);
}

bool IsEditControl(HWND control) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(control, name, 255);
  // If the class name cannot be read, the view is empty and the answer is false.
  return EqualsNoCase(TextView(U(name), length > 0 ? static_cast<std::size_t>(length) : 0), u"edit");
}

LPARAM SelectedLogFormat(HWND dialog) {
  const LRESULT index = SendDlgItemMessageW(dialog, kLogFormatCombo, CB_GETCURSEL, 0, 0);
  // This 0 looks the same to the caller as a selected item whose number is 0.
  if (index == CB_ERR) return 0;
  return SendDlgItemMessageW(dialog, kLogFormatCombo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

bool SelectLogFormat(HWND dialog, LPARAM number) {
  const LRESULT count = SendDlgItemMessageW(dialog, kLogFormatCombo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (SendDlgItemMessageW(dialog, kLogFormatCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == number) {
      SendDlgItemMessageW(dialog, kLogFormatCombo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return true;
    }
  }
  // The previous selection is left as it was.
  return false;
}

void SetLogFileName(HWND dialog, const Text& name) { SetDlgItemTextW(dialog, kLogFileNameEdit, W(name)); }

Text GetLogFileName(HWND dialog) {
  wchar_t name[kPathChars] = {};
  // The buffer size includes the terminating null, and a longer name is cut to fit.
  const UINT length = GetDlgItemTextW(dialog, kLogFileNameEdit, name, kPathChars);
  return Text(U(name), length);
}

}  // namespace ohm
