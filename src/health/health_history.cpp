/*
 * Groups the ledger's lines by battery, sorts each group and reduces it to one sample a day, then
 * has the forecast made from the result. The forecast needs that order, so it comes last. The
 * helpers answer questions about one sample or one finished history.
 */
#include "health/health_history.h"

#include <algorithm>

#include "health/health_forecast.h"

namespace ohm {

std::vector<BatteryHistory> HistoriesOf(const Ledger& ledger) {
  std::vector<BatteryHistory> histories(ledger.Batteries.size());
  std::vector<std::size_t> counts(ledger.Batteries.size());
  // A line's Battery is used as an index into ledger.Batteries and must lie within it. Counting
  // first lets each history reserve its samples once.
  for (const LedgerLine& line : ledger.Lines) ++counts[line.Battery];
  for (std::size_t i = 0; i < histories.size(); ++i) {
    histories[i].Battery = ledger.Batteries[i].Battery;
    histories[i].Chemistry = ledger.Batteries[i].Chemistry;
    histories[i].Samples.reserve(counts[i]);
  }
  for (const LedgerLine& line : ledger.Lines) histories[line.Battery].Samples.push_back(line.Sample);
  for (BatteryHistory& history : histories) {
    std::vector<HealthSample>& s = history.Samples;
    SortSamplesByDay(s);
    // One a day, the file's later line of the day kept.
    std::size_t kept = 0;
    // Compacts in place: days 5, 5, 7 leave the second 5 and the 7. It relies on the sort keeping
    // lines of one day in file order.
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (kept > 0 && s[kept - 1].Day == s[i].Day) {
        s[kept - 1] = s[i];
      } else {
        s[kept++] = s[i];
      }
    }
    s.resize(kept);
    history.Forecast = ForecastHealth(s);
  }
  return histories;
}

void SortSamplesByDay(std::vector<HealthSample>& s) {
  for (std::size_t i = 1; i < s.size(); ++i) {
    const HealthSample moving = s[i];
    std::size_t j = i;
    // The strict comparison stops at an equal day, which keeps samples of one day in their order.
    for (; j > 0 && s[j - 1].Day > moving.Day; --j) s[j] = s[j - 1];
    s[j] = moving;
  }
}

std::int64_t HealthTenths(const HealthSample& sample) {
  if (sample.DesignMwh == 0) return -1;
  // Adding half the divisor rounds half up: 45025 of 50000 gives 90100000 / 100000 = 901, for
  // 90.05 %. The 64-bit operands leave ample room for the product.
  return (std::int64_t{sample.FullMwh} * 2000 + sample.DesignMwh) / (2 * std::int64_t{sample.DesignMwh});
}

// Takes the last sample on or before the target day. The pointer leads into history.Samples and is
// valid only while that vector is unchanged.
const HealthSample* YearAgoSample(const BatteryHistory& history) {
  if (history.Samples.empty()) return nullptr;
  const std::int32_t target = history.Samples.back().Day - 365;
  const HealthSample* best = &history.Samples.front();
  for (const HealthSample& s : history.Samples) {
    if (s.Day > target) break;
    best = &s;
  }
  return best;
}

}  // namespace ohm
