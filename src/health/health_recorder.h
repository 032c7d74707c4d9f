// What the reads of the batteries leave in the battery history: a line a
// battery a day at most, and a file touched only when a line may be due.
#pragma once

#include <vector>

#include "battery/machine_snapshot.h"
#include "health/health_ledger_file.h"

namespace ohm {

// A read battery's maker, name and serial as the history keys them.
BatteryIdentity IdentityOf(const BatteryRecord& record);

// One entry per battery of the snapshot whose design and full charge are
// known in mWh, dated by the snapshot's UTC day.
std::vector<LedgerEntry> HealthEntriesOf(const MachineSnapshot& snapshot);

class HealthRecorder {
 public:
  // An empty path records nothing.
  explicit HealthRecorder(Text path) : path_(std::move(path)) {}

  // Called on every read. Reads and appends under the file's lock only for a
  // battery not yet seen, a new day, or a change that may make a line.
  LedgerOutcome Record(Files& files, const MachineSnapshot& snapshot);

  const Text& Path() const { return path_; }

 private:
  struct Seen {
    BatteryIdentity Battery;
    HealthSample Last;      // its last line as the file held it after the check
    bool HasLast = false;
    std::int32_t CheckedDay = 0;
  };

  Seen* SeenOf(const BatteryIdentity& battery);

  Text path_;
  std::vector<Seen> seen_;
};

}  // namespace ohm
