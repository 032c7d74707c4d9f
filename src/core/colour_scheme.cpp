#include "core/colour_scheme.h"

namespace ohm {

DarkModeChoice DarkModeChoiceFrom(std::int32_t value) {
  switch (value) {
    case 1:
      return DarkModeChoice::Light;
    case 2:
      return DarkModeChoice::Dark;
    default:
      return DarkModeChoice::FollowWindows;
  }
}

ColourMode ChooseColourMode(DarkModeChoice choice, bool windows_apps_dark, bool high_contrast) {
  if (high_contrast) return ColourMode::HighContrast;
  if (choice == DarkModeChoice::Dark) return ColourMode::Dark;
  if (choice == DarkModeChoice::Light) return ColourMode::Light;
  return windows_apps_dark ? ColourMode::Dark : ColourMode::Light;
}

ColourScheme SchemeFor(ColourMode mode, const SystemColours& system) {
  ColourScheme s;
  s.Mode = mode;
  switch (mode) {
    case ColourMode::Light:
      s.Window = system.Window;
      s.Text = system.WindowText;
      s.OddRowBack = MakeColorRef(0xE0, 0xE0, 0xE0);
      s.OddRowText = 0;
      s.Face = system.ButtonFace;
      s.FaceText = system.ButtonText;
      s.Link = MakeColorRef(0, 0, 0xFF);
      break;
    case ColourMode::Dark:
      // The greys of Windows' own dark apps; text a little off white, less glare.
      s.SetsControlColours = true;
      s.Window = MakeColorRef(0x20, 0x20, 0x20);
      s.Text = MakeColorRef(0xE8, 0xE8, 0xE8);
      s.OddRowBack = MakeColorRef(0x33, 0x33, 0x33);
      s.OddRowText = s.Text;
      s.Face = MakeColorRef(0x2B, 0x2B, 0x2B);
      s.FaceText = s.Text;
      s.Link = MakeColorRef(0x6C, 0xB8, 0xFF);
      break;
    case ColourMode::HighContrast:
      // Only the user's colours. Odd rows are told apart by the highlight
      // colour as text: a highlight background would look selected.
      s.SetsControlColours = true;
      s.Window = system.Window;
      s.Text = system.WindowText;
      s.OddRowBack = system.Window;
      s.OddRowText = system.Highlight;
      s.Face = system.ButtonFace;
      s.FaceText = system.ButtonText;
      s.Link = system.HotLight;
      break;
  }
  return s;
}

}  // namespace ohm
