/*
 * Turns a failed save into one warning box: the loaded sentence with the path, a blank line, then
 * the system's code and its text.
 */
#include "settings/settings_error_win32.h"

#include "core/format.h"
#include "gui/error_box_win32.h"
#include "lang/load_text.h"

namespace ohm {

void ShowSettingsSaveError(const SettingsOutcome& outcome, HWND owner) {
  const auto code = static_cast<DWORD>(outcome.Error);
  const Text text = Format(LoadTextView(1580), outcome.Path) +
                    Format(u"\r\n\r\nError %d: %s", static_cast<std::int32_t>(code), GetErrorText(code));
  // A null or hidden owner becomes null.
  const HWND parent = owner != nullptr && IsWindowVisible(owner) ? owner : nullptr;
  ShowMessageBox(parent, W(text), L"Error", MB_ICONWARNING | MB_OK);
}

}  // namespace ohm
