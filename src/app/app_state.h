// What the program holds for its whole run, window or not: the options, the
// list pages, the stored window placement and the command line.
#pragma once

#include <cstdint>

#include "app/command_line.h"
#include "battery/info_list.h"
#include "battery/log_list.h"
#include "health/health_list.h"
#include "settings/app_options.h"
#include "settings/settings_exchange.h"
#include "settings/settings_store.h"

namespace ohm {

struct AppState {
  explicit AppState(const CommandLine& command_line);
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  const CommandLine& Arguments;
  AppOptions Options;
  // What a settings file that lacks a key means: the program's defaults, or
  // on Windows the machine's where an administrator set them.
  AppOptions Defaults;
  LogList Log;
  InfoList Info;
  HealthList Health;  // the window's third page; set up only by the window
  WindowPlacementBytes Placement{};
  // "/nosaveload": the settings file is neither read nor written.
  bool SettingsDisabled = false;
  // The settings file existed but could not be read: it outlives the run untouched.
  bool SettingsUnreadable = false;
  // A failed save has been shown to the user: once a run is enough.
  bool SettingsFailureShown = false;
  // The faults gone past before this run's state existed (see gui/fault_aftermath.h).
  const std::uint32_t FaultsAtStart;
};

// The user went past a fault since the state was made: it may be half-updated.
bool WentPastFault(const AppState& state);

// Reads or saves the whole settings file; nothing when settings are disabled,
// and no save over a file that could not be read nor after the run went past
// a fault. Saving reports whether the file was written and, when a save
// failed, which file and why.
SettingsOutcome ExchangeSettings(AppState& state, SettingsStore::Direction direction);

}  // namespace ohm
