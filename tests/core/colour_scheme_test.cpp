/*
 * Checks the two steps that settle the program's colours: a stored choice and two system flags
 * give a mode, then the mode and the system's colours give a scheme. The high contrast test checks
 * where the colours come from, the dark one checks brightness limits, and the light one checks
 * exact values.
 */
#include "core/colour_scheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace ohm {
namespace {

TEST(ColourSchemeTest, ModeFollowsTheChoiceWindowsAndHighContrast) {
  struct Case {
    std::int32_t Stored;
    bool WindowsDark;
    bool HighContrast;
    ColourMode Mode;
  };
  // High contrast overrides any stored choice. Stored 1 forces light and 2 forces dark; 0 and the
  // out-of-range 7 and -1 follow the Windows setting.
  const Case cases[] = {
      {0, false, false, ColourMode::Light},        {0, true, false, ColourMode::Dark},
      {1, true, false, ColourMode::Light},         {2, false, false, ColourMode::Dark},
      {2, true, true, ColourMode::HighContrast},   {1, false, true, ColourMode::HighContrast},
      {7, true, false, ColourMode::Dark},          {-1, false, false, ColourMode::Light},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseColourMode(DarkModeChoiceFrom(c.Stored), c.WindowsDark, c.HighContrast), c.Mode)
        << c.Stored << " " << c.WindowsDark << " " << c.HighContrast;
  }
}

TEST(ColourSchemeTest, HighContrastDrawsOnlyTheSystemsColours) {
  // Colours no scheme of ours would pick, each once.
  SystemColours system{0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112, 0x131415};
  const ColourScheme s = SchemeFor(ColourMode::HighContrast, system);
  EXPECT_TRUE(s.SetsControlColours);
  // The seven system values all differ, so a built-in colour cannot pass by matching one by
  // chance.
  const ColorRef allowed[] = {system.Window,     system.WindowText, system.Highlight, system.HighlightText,
                              system.ButtonFace, system.ButtonText, system.HotLight};
  for (ColorRef drawn : {s.Window, s.Text, s.OddRowBack, s.OddRowText, s.Face, s.FaceText, s.Link}) {
    EXPECT_NE(std::find(std::begin(allowed), std::end(allowed), drawn), std::end(allowed)) << std::hex << drawn;
  }
  // Odd rows stay told apart from even ones.
  EXPECT_NE(s.OddRowText, s.Text);
}

TEST(ColourSchemeTest, DarkIsDarkAndReadableAndLightKeepsTheControlsOwn) {
  const ColourScheme dark = SchemeFor(ColourMode::Dark, SystemColours{});
  EXPECT_TRUE(dark.SetsControlColours);
  // Green stands in for brightness, as it contributes most to perceived lightness; the gap between
  // 0x40 and 0xA0 keeps text apart from every background.
  for (ColorRef back : {dark.Window, dark.OddRowBack, dark.Face}) EXPECT_LT(GreenOf(back), 0x40);
  for (ColorRef text : {dark.Text, dark.OddRowText, dark.FaceText, dark.Link}) EXPECT_GT(GreenOf(text), 0xA0);
  EXPECT_NE(dark.OddRowBack, dark.Window);

  const ColourScheme light = SchemeFor(ColourMode::Light, SystemColours{});
  EXPECT_FALSE(light.SetsControlColours);
  EXPECT_EQ(light.OddRowBack, 0xE0E0E0u);
  EXPECT_EQ(light.OddRowText, 0u);
  EXPECT_EQ(light.Link, 0xFF0000u);  // pure blue, as 0x00BBGGRR
}

}  // namespace
}  // namespace ohm
