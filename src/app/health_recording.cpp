/*
 * Keeps one recorder for the process, created by StartHealthRecording and dropped by
 * StopHealthRecording. In between, RecordHealth hands it snapshots; without a recorder it does
 * nothing. The first failed append is passed to the sayer.
 */
#include "app/health_recording.h"

#include <memory>

#include "health/health_ledger_file.h"
#include "health/health_recorder.h"
#include "platform/platform.h"
#include "platform/profile_file.h"
#include "settings/settings_store.h"

namespace ohm {

namespace {

struct Recording {
  std::unique_ptr<HealthRecorder> Recorder;
  HealthProblemSayer Sayer = nullptr;
  bool Said = false;
};

Recording& TheRecording() {
  static Recording recording;
  return recording;
}

}  // namespace

bool SettingsKeepBatteryHistory() {
  const Text settings = SettingsFilePath();
  // Without a settings file the short circuit answers true before any profile is loaded.
  return !FileSystem().Exists(settings) ||
         ReadProfileInt(LoadProfileFile(settings), u"General", u"KeepBatteryHistory", 1) != 0;
}

void StartHealthRecording(bool keep) {
  Recording& r = TheRecording();
  r.Recorder.reset();
  r.Said = false;  // a new start says its own first failure
  if (!keep) return;
  Text path = LedgerPath(FileSystem());
  if (!path.empty()) r.Recorder = std::make_unique<HealthRecorder>(std::move(path));
}

void StopHealthRecording() { TheRecording().Recorder.reset(); }

// The sayer outlasts a restart, since starting and stopping leave it in place.
void SetHealthProblemSayer(HealthProblemSayer sayer) { TheRecording().Sayer = sayer; }

void RecordHealthOf(const BatterySet& read) {
  if (!TheRecording().Recorder) return;
  MachineSnapshot snapshot;
  snapshot.Batteries = read.Current;
  snapshot.Time = SystemClock().SystemTimeNow();
  RecordHealth(snapshot);
}

void RecordHealth(const MachineSnapshot& snapshot) {
  Recording& r = TheRecording();
  if (!r.Recorder) return;
  const LedgerOutcome outcome = r.Recorder->Record(FileSystem(), snapshot);
  // A failure with no sayer set does not use up Said, so one set later still hears of the next.
  if (outcome.Ok || r.Said || r.Sayer == nullptr) return;
  r.Said = true;
  r.Sayer(r.Recorder->Path(), outcome.Error);
}

}  // namespace ohm
