/*
 * Feeds fixed pages to the layout function and compares the whole result as one string. One table
 * squeezes a page into fewer rows, and a second test narrows the columns. A limit of 0 means none.
 */
#include "app/watch_layout.h"

#include <gtest/gtest.h>

namespace ohm::test {
namespace {

// Thirteen lines, blank ones included; the counts of hidden lines below depend on that number.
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
    int Columns;
    const char* Expected;
  };
  // The notice takes one of the rows: with 8 rows, 7 lines stay and 13 - 7 = 6 are reported.
  const Case cases[] = {
      {0, 0, kPage},
      {13, 80, kPage},
      {8, 0,
       "12/14/2026 9:41 PM\n"
       "BAT0: Main Pack, Ohm Cells, LiP\n"
       "  State:        Charging, 51.0%\n"
       "  Time to full: 01:30:50\n"
       "\x1b[1mBAT1: Bay Pack\x1b[0m\n"
       "  State:     Discharging, 50.0%\n"
       "  Time left: 01:40:00\n"
       "... 6 more lines\n"},
      {10, 40,
       "12/14/2026 9:41 PM\n"
       "\n"
       "BAT0: Main Pack, Ohm Cells, LiP\n"
       "  State:        Charging, 51.0%\n"
       "  Energy:       40.0 Wh now\n"
       "  Time to full: 01:30:50\n"
       "\x1b[1mBAT1: Bay Pack\x1b[0m\n"
       "  State:     Discharging, 50.0%\n"
       "  Time left: 01:40:00\n"
       "... 4 more lines\n"},
      {3, 0,
       "12/14/2026 9:41 PM\n"
       "BAT0: Main Pack, Ohm Cells, LiP\n"
       "... 11 more lines\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rows);
    EXPECT_EQ(FitWatchPage(kPage, c.Rows, c.Columns, u"... %d more lines"), c.Expected);
  }
}

// Lines wider than the terminal are cut, not wrapped; colour takes no room
// and ends with the cut.
TEST(FitWatchPage, CutsWideLinesAtTheTerminalsWidth) {
  // The literal is split after \xb0 because C is a hex digit and would join the escape.
  const char page[] = "BAT1: Bay Pack, Nickel Metal Hydride\n\x1b[1mBAT0: Main \xc2\xb0" "C Pack\x1b[0m\n";
  EXPECT_EQ(FitWatchPage(page, 0, 14, u"%d"), "BAT1: Bay Pack\n\x1b[1mBAT0: Main \xc2\xb0" "C \x1b[0m\n");
  // The notice is cut to the width as well: "... 2" fills 5 columns.
  EXPECT_EQ(FitWatchPage(page, 1, 5, u"... %d more lines"), "... 2\n");
}

}  // namespace
}  // namespace ohm::test
