// The information page's last read as a machine snapshot, so that the window
// feeds its alerts and its tray icon with what the page shows, without a
// read of its own.
#pragma once

#include "battery/info_list.h"
#include "battery/machine_snapshot.h"

namespace ohm {

// The batteries, numbered from 1, with the page's estimates; the AC state
// from the batteries' own power state (on line in any of them), unknown
// without a battery.
void SnapshotOfPage(const InfoList& page, MachineSnapshot& snapshot);

}  // namespace ohm
