// The wear trend and its date, on lines whose answer is known to the day.
#include "health/health_forecast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/civil_days.h"

namespace ohm {
namespace {

// Full charge falling by `per_day` mWh a day from `start_full`, a sample
// every `step` days from day 0 to `last_day`.
std::vector<HealthSample> Line(std::uint32_t design, double start_full, double per_day, int step, int last_day) {
  std::vector<HealthSample> samples;
  for (int day = 0; day <= last_day; day += step) {
    samples.push_back({day, design, static_cast<std::uint32_t>(start_full - per_day * day + 0.5), kUnknownCycles});
  }
  return samples;
}

TEST(HealthForecastTest, AStraightLineReachesEightyPercentOnItsDay) {
  // 50,000 mWh design, 49,000 on day 0, 10 mWh a day: 40,000 on day 900.
  const std::vector<HealthSample> samples = Line(50000, 49000, 10, 7, 364);
  const HealthForecast f = ForecastHealth(samples);
  ASSERT_TRUE(f.HasDate);
  EXPECT_EQ(f.Health80Day, 900);
  EXPECT_EQ(f.Reason, ForecastReason::kNone);
  EXPECT_NEAR(f.WearPercentPerYear, 10 * 365.25 / 500, 1e-9);
  EXPECT_NEAR(f.SlopeMwhPerDay, -10, 1e-9);
}

TEST(HealthForecastTest, OutliersDoNotMoveTheMedianSlope) {
  std::vector<HealthSample> samples = Line(50000, 49000, 10, 7, 364);
  // Two recalibrations that read far off for a day each.
  samples[10].FullMwh = 30000;
  samples[30].FullMwh = 50000;
  const HealthForecast f = ForecastHealth(samples);
  ASSERT_TRUE(f.HasDate);
  EXPECT_NEAR(f.Health80Day, 900, 1);
}

TEST(HealthForecastTest, OnlyTheLastYearCounts) {
  // Fast wear long ago, then 10 mWh a day over the last 365 days.
  std::vector<HealthSample> samples = {{-800, 60000, 60000, 1}, {-700, 60000, 55000, 2}, {-600, 60000, 52000, 3}};
  for (const HealthSample& s : Line(60000, 49000, 10, 5, 364)) samples.push_back(s);
  const HealthForecast f = ForecastHealth(samples);
  ASSERT_TRUE(f.HasDate);
  EXPECT_EQ(f.Health80Day, 100);  // 48,000 = 80 % of 60,000
}

TEST(HealthForecastTest, TheLatestDesignSetsTheEightyPercent) {
  std::vector<HealthSample> samples = Line(75058, 70000, 10, 7, 364);
  for (std::size_t i = samples.size() / 2; i < samples.size(); ++i) samples[i].DesignMwh = 71000;
  const HealthForecast f = ForecastHealth(samples);
  ASSERT_TRUE(f.HasDate);
  EXPECT_EQ(f.Health80Day, 1320);  // 70,000 - 10 d = 56,800
}

struct ReasonCase {
  const char* what;
  std::vector<HealthSample> samples;
  ForecastReason reason;
};

TEST(HealthForecastTest, WithoutADateItSaysWhy) {
  const std::vector<ReasonCase> cases = {
      {"nothing", {}, ForecastReason::kNotEnoughHistory},
      {"89 days", Line(50000, 49000, 10, 1, 89), ForecastReason::kNotEnoughHistory},
      {"3 samples over 100 days", Line(50000, 49000, 10, 50, 100), ForecastReason::kNotEnoughHistory},
      {"flat", Line(50000, 49000, 0, 7, 200), ForecastReason::kNoMeasurableWear},
      {"growing", Line(50000, 45000, -5, 7, 200), ForecastReason::kNoMeasurableWear},
      // 9,000 mWh to lose at 1 mWh a day: 24 years.
      {"over 20 years", Line(50000, 49000, 1, 7, 364), ForecastReason::kNoMeasurableWear},
  };
  for (const ReasonCase& c : cases) {
    const HealthForecast f = ForecastHealth(c.samples);
    EXPECT_FALSE(f.HasDate) << c.what;
    EXPECT_EQ(f.Reason, c.reason) << c.what;
  }
  // A frozen gauge wears 0 %, shown as 0.0 rather than -0.0.
  const HealthForecast flat = ForecastHealth(Line(50000, 49000, 0, 7, 200));
  EXPECT_EQ(flat.WearPercentPerYear, 0.0);
  EXPECT_FALSE(std::signbit(flat.WearPercentPerYear));
  // 90 days and 4 samples are enough.
  EXPECT_TRUE(ForecastHealth(Line(50000, 49000, 30, 30, 90)).HasDate);
}

}  // namespace
}  // namespace ohm
