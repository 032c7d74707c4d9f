/*
 * Rebuilds a caller's snapshot from the page's current battery records, emptying the old lists
 * first so that a reused snapshot keeps one id and one estimate per battery.
 */
#include "app/page_snapshot.h"

namespace ohm {

void SnapshotOfPage(const InfoList& page, MachineSnapshot& snapshot) {
  const std::vector<BatteryRecord>& records = page.Batteries().Current;
  snapshot.Batteries.assign(records.begin(), records.end());
  snapshot.Ids.clear();
  snapshot.Estimates.clear();
  snapshot.Peripherals.clear();
  snapshot.Ac = AcState::kUnknown;
  for (std::size_t i = 0; i < records.size(); ++i) {
    snapshot.Ids.push_back(UnsignedText(i + 1));
    snapshot.Estimates.push_back(page.Estimator().ForBattery(i));
    const bool online = (records[i].PowerState & BATTERY_POWER_ON_LINE) != 0;
    // Off line, on line, off line ends as kOnline: an off-line battery replaces only kUnknown.
    if (online || snapshot.Ac == AcState::kUnknown) snapshot.Ac = online ? AcState::kOnline : AcState::kOffline;
  }
}

}  // namespace ohm
