// The colours the program draws in, for light mode, dark mode and high
// contrast. Portable: the system's colours are handed in.
#pragma once

#include <cstdint>

#include "core/color.h"

namespace ohm {

// The "DarkMode" setting.
enum class DarkModeChoice : std::int32_t { FollowWindows = 0, Light = 1, Dark = 2 };
// A stored value outside the three means "follow Windows".
DarkModeChoice DarkModeChoiceFrom(std::int32_t value);

enum class ColourMode { Light, Dark, HighContrast };

// High contrast wins over everything: its colours are the user's need, not taste.
ColourMode ChooseColourMode(DarkModeChoice choice, bool windows_apps_dark, bool high_contrast);

// The system colours a scheme may draw with (GetSysColor's).
struct SystemColours {
  ColorRef Window = 0xFFFFFF;
  ColorRef WindowText = 0;
  ColorRef Highlight = 0xD77800;
  ColorRef HighlightText = 0xFFFFFF;
  ColorRef ButtonFace = 0xF0F0F0;
  ColorRef ButtonText = 0;
  ColorRef HotLight = 0xCC6600;
};

struct ColourScheme {
  ColourMode Mode = ColourMode::Light;
  // Light mode leaves the controls their own colours; the others set every one.
  bool SetsControlColours = false;
  ColorRef Window = 0;    // list background
  ColorRef Text = 0;      // list text
  ColorRef OddRowBack = 0xE0E0E0;
  ColorRef OddRowText = 0;
  ColorRef Face = 0;      // window, toolbar and status bar background
  ColorRef FaceText = 0;
  ColorRef Link = 0xFF0000;  // the status bar's web link
};

ColourScheme SchemeFor(ColourMode mode, const SystemColours& system);

}  // namespace ohm
