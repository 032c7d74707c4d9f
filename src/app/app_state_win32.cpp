/*
 * Runs the shared settings save and keeps in the state that a failure was shown.
 */
#include "app/app_state_win32.h"

#include "settings/settings_error_win32.h"

namespace ohm {

SettingsOutcome SaveSettingsOrSay(AppState& state, HWND owner) {
  SettingsOutcome outcome = ExchangeSettings(state, SettingsStore::Direction::Save);
  if (outcome.Failed && !state.SettingsFailureShown) {
    // Set before the box opens, so a nested save stays silent.
    state.SettingsFailureShown = true;
    ShowSettingsSaveError(outcome, owner);
  }
  return outcome;
}

}  // namespace ohm
