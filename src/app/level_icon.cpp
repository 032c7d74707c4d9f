#include "app/level_icon.h"

#include <algorithm>
#include <iterator>

namespace ohm {

namespace {

std::uint32_t FillColour(const LevelIconLook& look) {
  if (look.Percent <= look.CriticalPercent) return kLevelRed;
  if (look.Percent <= look.LowPercent) return kLevelAmber;
  return kLevelGreen;
}

struct Box {
  int Left, Top, Right, Bottom;  // right and bottom exclusive
  bool Holds(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// The bolt, as a polygon in the unit square of the fill's room.
constexpr double kBolt[][2] = {{0.62, 0.0}, {0.22, 0.56}, {0.47, 0.56}, {0.36, 1.0}, {0.80, 0.40}, {0.54, 0.40}};

bool InBolt(double u, double v) {
  bool inside = false;
  const int count = static_cast<int>(std::size(kBolt));
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const double ui = kBolt[i][0], vi = kBolt[i][1], uj = kBolt[j][0], vj = kBolt[j][1];
    if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) inside = !inside;
  }
  return inside;
}

}  // namespace

void DrawLevelIcon(const LevelIconLook& look, int size, std::uint32_t* pixels) {
  std::fill(pixels, pixels + size * size, 0u);
  // Proportions of the 16-pixel icon, scaled: a body 14 wide and 12 high, a
  // terminal of 2 by 4, a stroke of 1, a gap of 1 between stroke and fill.
  const int stroke = std::max(1, size / 16);
  const int nub_width = std::max(2, size / 8);
  const int body_height = size * 12 / 16;
  const Box body{0, (size - body_height) / 2, size - nub_width, (size - body_height) / 2 + body_height};
  const int nub_height = std::max(4, body_height * 2 / 5);
  const Box nub{body.Right, (size - nub_height) / 2, size, (size - nub_height) / 2 + nub_height};
  const Box inside{body.Left + stroke, body.Top + stroke, body.Right - stroke, body.Bottom - stroke};
  const Box room{inside.Left + stroke, inside.Top + stroke, inside.Right - stroke, inside.Bottom - stroke};
  const int percent = std::clamp(look.Percent, 0, 100);
  // Any charge at all shows at least one column: 1 % is not empty.
  int fill_width = (room.Right - room.Left) * percent / 100;
  if (look.Percent > 0 && fill_width == 0) fill_width = 1;
  const Box fill{room.Left, room.Top, room.Left + (look.Percent < 0 ? 0 : fill_width), room.Bottom};
  const std::uint32_t level = FillColour(look);
  // Low or critical, the whole outline takes the warning colour: a sliver of
  // fill alone is easy to miss at 16 pixels.
  const bool warning = look.Percent >= 0 && level != kLevelGreen;
  const std::uint32_t outline = warning ? level : look.LightTaskbar ? kOutlineOnLight : kOutlineOnDark;
  const std::uint32_t bolt = look.LightTaskbar ? kOutlineOnLight : kOutlineOnDark;

  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t colour = 0;
      if (nub.Holds(x, y) || (body.Holds(x, y) && !inside.Holds(x, y))) {
        colour = outline;
      } else if (fill.Holds(x, y)) {
        colour = level;
      }
      if (look.Charging && room.Holds(x, y)) {
        const double u = (x + 0.5 - room.Left) / (room.Right - room.Left);
        const double v = (y + 0.5 - room.Top) / (room.Bottom - room.Top);
        if (InBolt(u, v)) colour = bolt;
      }
      pixels[y * size + x] = colour;
    }
  }
}

}  // namespace ohm
