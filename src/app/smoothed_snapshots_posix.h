// The Linux tool's repeated reads: snapshots whose time estimates come from
// the rate smoothed over the reads, as the window's page has them, and start
// afresh after a sleep.
#pragma once

#include <cstdint>

#include "app/json_export.h"
#include "app/resume_detector_posix.h"
#include "app/stop_signals_posix.h"
#include "battery/estimator.h"
#include "battery/machine_snapshot.h"

namespace ohm {

class SmoothedSnapshots {
 public:
  void Read(MachineSnapshot& snapshot) {
    ReadSystemSnapshot(snapshot);
    estimator_.Update(snapshot.Batteries.data(), snapshot.Batteries.size(),
                      static_cast<std::uint64_t>(MonotonicMilliseconds()), sleep_.Resumed());
    for (std::size_t i = 0; i < snapshot.Estimates.size(); ++i) snapshot.Estimates[i] = estimator_.ForBattery(i);
  }

 private:
  SmoothedEstimator estimator_;
  ResumeDetector sleep_;
};

}  // namespace ohm
