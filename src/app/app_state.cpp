#include "app/app_state.h"

namespace ohm {

AppState::AppState(const CommandLine& command_line) : Arguments(command_line) {
  // Row formatting reads the options without going through the owner.
  SetProcessOptions(&Options);
}

AppState::~AppState() {
  if (&ProcessOptions() == &Options) SetProcessOptions(nullptr);
}

bool ExchangeSettings(AppState& state, SettingsStore::Direction direction) {
  if (state.SettingsDisabled) return false;
  if (direction == SettingsStore::Direction::Save && state.SettingsUnreadable) return false;
  SettingsStore store(direction, SettingsFilePath());
  if (!store.Saving()) state.SettingsUnreadable = store.Unreadable();
  ExchangeOptions(state.Options, store);
  ExchangeWindowPlacement(state.Placement, store);
  ExchangeColumnSettings(state.Log, store, u"Columns", u"Sort");
  ExchangeColumnSettings(state.Info, store, u"BatInfoColumns", u"BatInfoSort");
  return store.Commit();
}

}  // namespace ohm
