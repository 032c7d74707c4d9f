// Where the chart puts its ticks: round moments on the time axis (hours for
// a day, days for a month) and round values on the value axes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text.h"

namespace ohm {

struct TimeTick {
  std::int64_t Time;  // local seconds since 1601
  Text Label;
};

// At most about eight ticks between first and last, on whole steps of local
// time; spans under a few minutes get steps of seconds, labelled with them.
std::vector<TimeTick> TimeTicks(std::int64_t first, std::int64_t last);

struct ValueAxis {
  double Low = 0.0, High = 1.0, Step = 1.0;
};
// A range that holds low, high and zero, cut into at most about five round steps.
ValueAxis RoundValueAxis(double low, double high);
// The same without zero: from the round step at or below low to the one at or above high.
ValueAxis RoundRangeAxis(double low, double high);

// A value label of an axis in steps of `step`, with as many decimals as the
// step needs, so that neighbouring labels differ: 0.005 steps read "-0.005",
// "-0.01", not "-0.0" twice.
void AppendAxisValue(std::string& out, double value, double step);

}  // namespace ohm
