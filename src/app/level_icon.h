// The tray icon that shows the charge: a battery whose fill follows the
// level, green above the low level, amber at or below it, red at or below the
// critical one. Drawn for any icon size, so that it is sharp at every DPI.
#pragma once

#include <cstdint>

namespace ohm {

struct LevelIconLook {
  int Percent = -1;  // 0 to 100; below 0 unknown: the outline alone
  int LowPercent = 10;
  int CriticalPercent = 5;
  bool Charging = false;  // a bolt over the fill
  bool LightTaskbar = false;  // a dark outline on a light taskbar, a light one on a dark
  bool operator==(const LevelIconLook&) const = default;
};

// The battery in size x size pixels, top row first, each 0xAARRGGBB with
// its colour premultiplied by its alpha; the rest is transparent. size is at
// least 16.
void DrawLevelIcon(const LevelIconLook& look, int size, std::uint32_t* pixels);

// The colours, for tests and for anything drawn beside the icon.
inline constexpr std::uint32_t kLevelGreen = 0xFF2EA043;
inline constexpr std::uint32_t kLevelAmber = 0xFFD29922;
inline constexpr std::uint32_t kLevelRed = 0xFFE5534B;
inline constexpr std::uint32_t kOutlineOnDark = 0xFFF0F0F0;
inline constexpr std::uint32_t kOutlineOnLight = 0xFF303030;

}  // namespace ohm
