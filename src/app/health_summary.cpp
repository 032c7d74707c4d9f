/*
 * Turns each battery history that has samples into a title line followed by a Block of labelled
 * values. The helpers word the title, a dated health reading and a date. Unknown cycles or wear
 * add no line, while the forecast line stays, with a reason in place of a missing date.
 */
#include "app/health_summary.h"

#include "app/labelled_block.h"
#include "core/civil_days.h"
#include "core/format.h"
#include "health/health_history.h"
#include "lang/load_text.h"

namespace ohm {

namespace {

constexpr std::uint32_t kNoHistory = 1700;
constexpr std::uint32_t kHealthNowLabel = 1701;
constexpr std::uint32_t kHealthThenLabel = 1702;
constexpr std::uint32_t kCyclesLabel = 1466;
constexpr std::uint32_t kWearLabel = 1703;
constexpr std::uint32_t kForecastLabel = 1704;
constexpr std::uint32_t kHistoryLabel = 1705;
constexpr std::uint32_t kNoMeasurableWear = 1706;
constexpr std::uint32_t kNotEnoughHistory = 1707;
constexpr std::uint32_t kHealthOnFormat = 1708;
constexpr std::uint32_t kWearFormat = 1709;
constexpr std::uint32_t kHistoryFormat = 1710;

Text IsoDate(std::int32_t day) {
  char date[10];
  IsoDateInto(day, date);
  // The array has no room for a terminator after the ten characters, so the text is built from a
  // range, which also widens each char.
  return Text(date, date + sizeof date);
}

Text HealthOn(const HealthSample& sample) {
  // Tenths of a percent become one decimal: 873 gives 87.3%.
  const Text percent = Decimal(HealthTenths(sample) / 10.0, 1) + u"%";
  return Format(LoadText(kHealthOnFormat), percent, DecimalText(sample.FullMwh), DecimalText(sample.DesignMwh),
                IsoDate(sample.Day));
}

Text Title(const BatteryHistory& history) {
  Text title;
  for (const Text* part : {&history.Battery.Manufacturer, &history.Battery.Name}) {
    // Skipping an empty part before the space is added keeps a missing manufacturer from leaving a
    // leading blank.
    if (part->empty()) continue;
    if (!title.empty()) title += u' ';
    title += *part;
  }
  if (!history.Battery.Serial.empty()) title += Text(u" #") + history.Battery.Serial;
  if (!history.Chemistry.empty()) title += Text(u", ") + history.Chemistry;
  return title;
}

}  // namespace

Text HealthSummary(const std::vector<BatteryHistory>& batteries, TextView ledger_path) {
  Text out;
  for (const BatteryHistory& history : batteries) {
    if (history.Samples.empty()) continue;
    const HealthSample& last = history.Samples.back();
    const HealthSample* then = YearAgoSample(history);
    out += Title(history);
    out += u'\n';
    Block block(out);
    block.Add(kHealthNowLabel, HealthOn(last));
    // Compared by address: when the sample chosen is the newest itself, a second line would only
    // repeat the first.
    if (then != &last) block.Add(kHealthThenLabel, HealthOn(*then));
    // Zero cycles are shown; a negative count adds no line.
    if (last.CycleCount >= 0) block.Add(kCyclesLabel, DecimalText(last.CycleCount));
    const HealthForecast& f = history.Forecast;
    if (f.HasWear) block.Add(kWearLabel, Format(LoadText(kWearFormat), Decimal(f.WearPercentPerYear, 1) + u"%"));
    if (f.HasDate) {
      block.Add(kForecastLabel, IsoDate(f.Health80Day));
    } else {
      // Any reason other than kNoMeasurableWear is worded as too little history.
      block.Add(kForecastLabel,
                LoadText(f.Reason == ForecastReason::kNoMeasurableWear ? kNoMeasurableWear : kNotEnoughHistory));
    }
    block.Add(kHistoryLabel, Format(LoadText(kHistoryFormat), static_cast<int>(history.Samples.size()),
                                    IsoDate(history.Samples.front().Day), IsoDate(last.Day)));
    block.Write();
  }
  if (out.empty()) out = Format(LoadText(kNoHistory), ledger_path) + u'\n';
  return out;
}

}  // namespace ohm
