/*
 * Asks for time and value axes over spans from very small to large and checks that their labels
 * can be told apart. The labels go into a set whose size is compared with the number of ticks, so
 * two ticks that print alike make the set smaller and fail the test.
 */
#include "battery/log_chart_axes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/format.h"
#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

// 2026-03-02 07:00:00 in local seconds.
constexpr std::int64_t kDayStart = 13416908400;

TEST(TimeTicks, ShortSpansGetLabelsInSeconds) {
  FakePlatform platform;
  const struct {
    std::int64_t Span;
    std::size_t AtLeast;
    const char16_t* First;
  } cases[] = {{10, 2, u"07:00:00"}, {40, 2, u"07:00:00"}, {59, 2, u"07:00:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Span);
    const std::vector<TimeTick> ticks = TimeTicks(kDayStart, kDayStart + c.Span);
    // Ends the test on too few ticks, as ticks[0] is read below.
    ASSERT_GE(ticks.size(), c.AtLeast);
    EXPECT_LE(ticks.size(), 9u);
    EXPECT_EQ(ticks[0].Label, c.First);
    std::set<Text> labels;
    for (const TimeTick& tick : ticks) labels.insert(tick.Label);
    EXPECT_EQ(labels.size(), ticks.size());
  }
  // An hour keeps its minutes.
  EXPECT_EQ(TimeTicks(kDayStart + 1, kDayStart + 3600)[0].Label, u"07:10");
}

TEST(AppendAxisValue, NeighbouringLabelsDiffer) {
  const struct {
    double Low, High;
  } ranges[] = {{-0.02, 0.0}, {-0.12, -0.1}, {0.0, 0.003}, {-14.8, 25.1}, {0.0, 100.0}, {-1e-7, 0.0}};
  for (const auto& r : ranges) {
    const ValueAxis axis = RoundValueAxis(r.Low, r.High);
    SCOPED_TRACE(axis.Step);
    std::set<std::string> labels;
    int count = 0;
    // The half step in the bound keeps the last tick when rounding puts Low + i * Step slightly
    // above High.
    for (int i = 0; axis.Low + i * axis.Step <= axis.High + axis.Step / 2; ++i, ++count) {
      std::string label;
      AppendAxisValue(label, axis.Low + i * axis.Step, axis.Step);
      EXPECT_NE(label, "-0");
      labels.insert(label);
    }
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(count));
  }
  std::string whole;
  AppendAxisValue(whole, 20.0, 10.0);
  EXPECT_EQ(whole, "20");
}

}  // namespace
}  // namespace ohm
