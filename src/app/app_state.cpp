/*
 * Ties the run's options to the process-wide options pointer and moves all settings through one
 * store. Load before saving: the load is what records that the file was unreadable.
 */
#include "app/app_state.h"

#include "gui/fault_aftermath.h"

namespace ohm {

AppState::AppState(const CommandLine& command_line)
    : Arguments(command_line), FaultsAtStart(ContinuedFaultCount()) {
  // Row formatting reads the options without going through the owner.
  SetProcessOptions(&Options);
}

AppState::~AppState() {
  // Unregisters only its own options, leaving a pointer set later by another state alone.
  if (&ProcessOptions() == &Options) SetProcessOptions(nullptr);
}

bool WentPastFault(const AppState& state) { return ContinuedFaultCount() != state.FaultsAtStart; }

SettingsOutcome ExchangeSettings(AppState& state, SettingsStore::Direction direction) {
  if (state.SettingsDisabled) return {};
  if (direction == SettingsStore::Direction::Save && (state.SettingsUnreadable || WentPastFault(state))) return {};
  SettingsStore store(direction, SettingsFilePath());
  if (!store.Saving()) state.SettingsUnreadable = store.Unreadable();
  ExchangeOptions(state.Options, store, state.Defaults);
  ExchangeWindowPlacement(state.Placement, store);
  ExchangeColumnSettings(state.Log, store, u"Columns", u"Sort");
  ExchangeColumnSettings(state.Info, store, u"BatInfoColumns", u"BatInfoSort");
  // Without the window this list has no columns to exchange.
  if (state.Health.ColumnCount() > 0) ExchangeColumnSettings(state.Health, store, u"HealthColumns", u"HealthSort");
  return store.Commit();
}

}  // namespace ohm
