// When the program asks Windows for dark menus, and in which form.
#include <gtest/gtest.h>

#include "gui/dark_menus.h"

namespace ohm {
namespace {

// The build alone decides which call is made, and the mode decides its argument. The first form
// covers 17763 to 18361 and the second starts at 18362, so both sides of each border are listed.
// Light and high contrast still make the call, with 0, because a process already switched to dark
// has to be switched back.
TEST(DarkMenusTest, OnlyTheDarkSchemeOnABuildWithTheSwitchAsksForDarkMenus) {
  struct Case {
    std::uint32_t Build;
    ColourMode Mode;
    DarkMenuCall Call;
    bool Dark;
    // Its meaning depends on Call: dark is 1 for AllowDarkModeForApp but 2 for
    // SetPreferredAppMode.
    int Argument;
  } const cases[] = {
      {0, ColourMode::Dark, DarkMenuCall::None, false, 0},  // unknown version
      {17134, ColourMode::Dark, DarkMenuCall::None, false, 0},  // 1803
      {17763, ColourMode::Dark, DarkMenuCall::AllowDarkModeForApp, true, 1},
      {18361, ColourMode::Dark, DarkMenuCall::AllowDarkModeForApp, true, 1},
      {18362, ColourMode::Dark, DarkMenuCall::SetPreferredAppMode, true, 2},
      {22631, ColourMode::Dark, DarkMenuCall::SetPreferredAppMode, true, 2},
      {17763, ColourMode::Light, DarkMenuCall::AllowDarkModeForApp, false, 0},  // back to light
      {19045, ColourMode::Light, DarkMenuCall::SetPreferredAppMode, false, 0},
      {19045, ColourMode::HighContrast, DarkMenuCall::SetPreferredAppMode, false, 0},
  };
  for (const Case& c : cases) {
    const DarkMenuRequest request = DarkMenusFor(c.Build, c.Mode);
    EXPECT_EQ(request.Call, c.Call) << c.Build;
    EXPECT_EQ(request.Dark, c.Dark) << c.Build << " " << static_cast<int>(c.Mode);
    EXPECT_EQ(request.Argument, c.Argument) << c.Build << " " << static_cast<int>(c.Mode);
  }
}

}  // namespace
}  // namespace ohm
