// The ledger turned into one history per battery, with its forecast.
#pragma once

#include <vector>

#include "health/health_ledger.h"

namespace ohm {

// In the order the batteries first appear; samples sorted by day, one a day
// (the later line of a day wins).
std::vector<BatteryHistory> HistoriesOf(const Ledger& ledger);

// Oldest first, samples of one day in the order they came. A history's
// lines come mostly in order: an insertion sort is near one pass, and small.
void SortSamplesByDay(std::vector<HealthSample>& samples);

// Full charge in tenths of a percent of design, rounded half up; -1 without a design.
std::int64_t HealthTenths(const HealthSample& sample);

// The sample nearest to a year before the last one, or the first when the
// history is shorter; null without samples.
const HealthSample* YearAgoSample(const BatteryHistory& history);

}  // namespace ohm
