/*
 * Turns a snapshot of the machine's batteries into ledger entries and merges them into the history
 * file when one of them may matter. seen_ remembers, for each battery, its last line in the file
 * and the day it was last checked, so that repeated snapshots on one day can mostly do without the
 * file.
 */
#include "health/health_recorder.h"

#include "battery/info_format.h"
#include "core/civil_days.h"

namespace ohm {

namespace {
bool KnownCapacity(std::uint32_t value) { return value != 0 && value != BATTERY_UNKNOWN_CAPACITY; }
}  // namespace

BatteryIdentity IdentityOf(const BatteryRecord& record) {
  return MakeIdentity(DriverText(record.ManufactureName), DriverText(record.DeviceName),
                      DriverText(record.SerialNumber));
}

std::vector<LedgerEntry> HealthEntriesOf(const MachineSnapshot& snapshot) {
  std::vector<LedgerEntry> entries;
  const std::int32_t day = DayOfFileTime(snapshot.Time);
  for (const BatteryRecord& record : snapshot.Batteries) {
    if (IsRelative(record) || !KnownCapacity(record.DesignedCapacity) || !KnownCapacity(record.FullChargedCapacity)) {
      continue;
    }
    LedgerEntry entry;
    entry.Day = day;
    entry.Battery = IdentityOf(record);
    // Without a name there is nothing to match by, and ParseLine refuses a line whose three names
    // are all empty.
    if (entry.Battery.Manufacturer.empty() && entry.Battery.Name.empty() && entry.Battery.Serial.empty()) continue;
    entry.Chemistry = ChemistryCodeText(record.Chemistry);
    entry.DesignMwh = record.DesignedCapacity;
    entry.FullMwh = record.FullChargedCapacity;
    // The battery class says 0 where the battery keeps no count.
    entry.CycleCount = record.CycleCount == 0 ? kUnknownCycles : static_cast<std::int32_t>(record.CycleCount);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The pointer leads into seen_ and is good only until the next push_back.
HealthRecorder::Seen* HealthRecorder::SeenOf(const BatteryIdentity& battery) {
  for (Seen& s : seen_) {
    if (SameIdentity(s.Battery, battery)) return &s;
  }
  return nullptr;
}

LedgerOutcome HealthRecorder::Record(Files& files, const MachineSnapshot& snapshot) {
  LedgerOutcome outcome;
  if (path_.empty()) return outcome;
  std::vector<LedgerEntry> entries = HealthEntriesOf(snapshot);
  bool due = false;
  for (const LedgerEntry& entry : entries) {
    const HealthSample now = SampleOf(entry);
    const Seen* seen = SeenOf(entry.Battery);
    // Checked today and nothing new by the file's last line: no need to look again.
    if (seen == nullptr || seen->CheckedDay != entry.Day ||
        (seen->HasLast ? DecideRecord(&seen->Last, now) == RecordDecision::kRecord : PlausibleSample(now))) {
      // One due battery sends all entries to the merge, where DecideRecord skips those with
      // nothing new.
      due = true;
    }
  }
  if (!due) return outcome;
  Ledger after;
  outcome = MergeIntoLedger(files, path_, entries, LedgerMerge::kRecord, &after);
  // seen_ stays as it was after a failure, so the entry that was due is still due at the next
  // call.
  if (!outcome.Ok) return outcome;
  for (const LedgerEntry& entry : entries) {
    Seen* seen = SeenOf(entry.Battery);
    if (seen == nullptr) {
      seen_.push_back(Seen{entry.Battery, {}, false, 0});
      seen = &seen_.back();
    }
    // Taken from the merged ledger, whether this call wrote the line or an earlier one did. It is
    // null when the battery has no line yet, as after an implausible first reading.
    const HealthSample* last = LastSampleOf(after, FindLedgerBattery(after, entry.Battery));
    seen->HasLast = last != nullptr;
    if (last != nullptr) seen->Last = *last;
    // Set even when nothing was written; otherwise an unchanged battery would open the file at
    // every snapshot.
    seen->CheckedDay = entry.Day;
  }
  return outcome;
}

}  // namespace ohm
