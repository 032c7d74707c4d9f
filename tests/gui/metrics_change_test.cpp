/*
 * Runs ChangesMessageFont over a table of action and area pairs and checks which of them count as
 * a possible font change.
 */
#include "gui/metrics_change.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(MetricsChangeTest, OnlyNoticesThatCanBeAboutFontsRebuildThem) {
  struct Case {
    std::uint32_t Action;
    const char16_t* Area;
    bool Fonts;
  };
  // With action 0, a null or empty area names no subject and so counts. A name must match whole
  // but in either case.
  const Case cases[] = {
      {kSetNonClientMetrics, nullptr, true},  {kSetNonClientMetrics, u"", true},
      {0, u"WindowMetrics", true},            {0, u"windowmetrics", true},
      {0x2F, u"WindowMetrics", true},         {0, nullptr, true},
      {0, u"", true},                         {0, u"ImmersiveColorSet", false},
      {0, u"Environment", false},             {0, u"WindowMetricsX", false},
      {0, u"Window", false},                  {0x2F, nullptr, false},  // the work area
      {0x0043, nullptr, false},                                        // high contrast
  };
  for (const Case& c : cases) EXPECT_EQ(ChangesMessageFont(c.Action, c.Area), c.Fonts) << c.Action;
}

}  // namespace
}  // namespace ohm
