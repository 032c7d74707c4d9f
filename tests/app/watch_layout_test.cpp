#include "app/watch_layout.h"

#include <gtest/gtest.h>

namespace ohm::test {
namespace {

constexpr char kPage[] =
    "12/14/2026 9:41 PM\n"
    "\n"
    "BAT0: Main Pack, Ohm Cells, LiP\n"
    "  State:        Charging, 51.0%\n"
    "  Energy:       40.0 Wh now\n"
    "  Time to full: 01:30:50\n"
    "\n"
    "\x1b[1mBAT1: Bay Pack\x1b[0m\n"
    "  State:     Discharging, 50.0%\n"
    "  Rate:      -14.8 W\n"
    "  Time left: 01:40:00\n"
    "\n"
    "AC Power: online\n";

TEST(FitWatchPage, PutsWhatAGlanceNeedsFirstAndSaysWhatIsHidden) {
  struct Case {
    int Rows;
    const char* Expected;
  };
  const Case cases[] = {
      {0, kPage},
      {13, kPage},
      {8,
       "12/14/2026 9:41 PM\n"
       "BAT0: Main Pack, Ohm Cells, LiP\n"
       "  State:        Charging, 51.0%\n"
       "  Time to full: 01:30:50\n"
       "\x1b[1mBAT1: Bay Pack\x1b[0m\n"
       "  State:     Discharging, 50.0%\n"
       "  Time left: 01:40:00\n"
       "... 6 more lines (a taller window shows them)\n"},
      {10,
       "12/14/2026 9:41 PM\n"
       "\n"
       "BAT0: Main Pack, Ohm Cells, LiP\n"
       "  State:        Charging, 51.0%\n"
       "  Energy:       40.0 Wh now\n"
       "  Time to full: 01:30:50\n"
       "\x1b[1mBAT1: Bay Pack\x1b[0m\n"
       "  State:     Discharging, 50.0%\n"
       "  Time left: 01:40:00\n"
       "... 4 more lines (a taller window shows them)\n"},
      {3,
       "12/14/2026 9:41 PM\n"
       "BAT0: Main Pack, Ohm Cells, LiP\n"
       "... 11 more lines (a taller window shows them)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rows);
    EXPECT_EQ(FitWatchPage(kPage, c.Rows), c.Expected);
  }
}

}  // namespace
}  // namespace ohm::test
