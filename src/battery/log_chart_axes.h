// Where the chart puts its ticks: round moments on the time axis (hours for
// a day, days for a month) and round values on the value axes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace ohm {

struct TimeTick {
  std::int64_t Time;  // local seconds since 1601
  Text Label;
};

// At most about eight ticks between first and last, on whole steps of local time.
std::vector<TimeTick> TimeTicks(std::int64_t first, std::int64_t last);

struct ValueAxis {
  double Low = 0.0, High = 1.0, Step = 1.0;
};
// A range that holds low, high and zero, cut into at most about five round steps.
ValueAxis RoundValueAxis(double low, double high);

}  // namespace ohm
