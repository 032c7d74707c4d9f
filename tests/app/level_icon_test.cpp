#include "app/level_icon.h"

#include <gtest/gtest.h>

#include <vector>

namespace ohm {
namespace {

struct Drawn {
  int size;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[y * size + x]; }
  // The filled columns along the middle row, between the gaps that part the
  // fill from the outline (which a low level colours too).
  int FilledColumns(std::uint32_t colour) const {
    const int y = size / 2;
    int first_gap = 0, last_gap = size - 1;
    while (first_gap < size && At(first_gap, y) != 0) ++first_gap;
    while (last_gap > 0 && At(last_gap, y) != 0) --last_gap;
    int count = 0;
    for (int x = first_gap; x < last_gap; ++x) count += At(x, y) == colour;
    return count;
  }
};

Drawn Draw(const LevelIconLook& look, int size) {
  Drawn drawn{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size))};
  DrawLevelIcon(look, size, drawn.pixels.data());
  return drawn;
}

// The fill's colour follows the levels, its length the percent, at the icon
// sizes of 96, 144 and 192 DPI. The room for the fill is 10 columns at 16
// pixels, 17 at 24 and 20 at 32 (a stroke of 2 there).
TEST(LevelIconTest, FillColourAndLengthFollowTheLevel) {
  const struct {
    int percent, size;
    std::uint32_t colour;
    int columns;
  } kCases[] = {
      {9, 16, kLevelAmber, 1},  {50, 16, kLevelGreen, 5},  {100, 16, kLevelGreen, 10},
      {5, 16, kLevelRed, 1},    {1, 16, kLevelRed, 1},     {0, 16, kLevelRed, 0},
      {9, 24, kLevelAmber, 1},  {50, 24, kLevelGreen, 8},  {100, 24, kLevelGreen, 17},
      {11, 32, kLevelGreen, 2}, {100, 32, kLevelGreen, 20},
  };
  for (const auto& c : kCases) {
    const Drawn drawn = Draw({c.percent, 10, 5}, c.size);
    EXPECT_EQ(drawn.FilledColumns(c.colour), c.columns) << c.percent << " % at " << c.size;
  }
}

TEST(LevelIconTest, ALowLevelColoursTheOutlineToo) {
  EXPECT_EQ(Draw({9, 10, 5}, 16).At(0, 8), kLevelAmber);
  EXPECT_EQ(Draw({4, 10, 5, false, true}, 16).At(15, 8), kLevelRed);
  EXPECT_EQ(Draw({11, 10, 5}, 16).At(0, 8), kOutlineOnDark);
}

TEST(LevelIconTest, OutlineFollowsTheTaskbarAndAnUnknownLevelHasNoFill) {
  for (bool light : {false, true}) {
    const Drawn drawn = Draw({-1, 10, 5, false, light}, 16);
    const std::uint32_t outline = light ? kOutlineOnLight : kOutlineOnDark;
    EXPECT_EQ(drawn.At(0, 8), outline);  // the body's left edge
    EXPECT_EQ(drawn.At(15, 8), outline);  // the terminal
    EXPECT_EQ(drawn.At(0, 0), 0u);  // transparent around it
    for (std::uint32_t colour : {kLevelGreen, kLevelAmber, kLevelRed}) EXPECT_EQ(drawn.FilledColumns(colour), 0);
  }
}

TEST(LevelIconTest, ABoltMarksCharging) {
  const Drawn plain = Draw({50, 10, 5}, 32);
  const Drawn charging = Draw({50, 10, 5, true}, 32);
  int differ = 0;
  for (std::size_t i = 0; i < plain.pixels.size(); ++i) differ += plain.pixels[i] != charging.pixels[i];
  EXPECT_GT(differ, 20);
  EXPECT_EQ(charging.At(0, 16), plain.At(0, 16));  // the outline stays
}

}  // namespace
}  // namespace ohm
