// Draws the tray's level icons with the program's own drawing code into one
// picture for the README: 9, 50 and 100 % (and charging), at the small-icon
// sizes of 96 and 144 DPI, on a dark and a light taskbar. Writes a PAM
// image to standard output; scripts/screenshots turns it into a PNG.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/level_icon.h"

int main() {
  using ohm::LevelIconLook;
  const int sizes[] = {16, 24};
  const int percents[] = {9, 50, 100};
  const int cell = 40, columns = 2 * 4, rows = 2;  // per size: 3 levels and one charging
  const int width = cell * columns, height = cell * rows;
  std::vector<std::uint32_t> image(static_cast<std::size_t>(width * height));
  std::vector<std::uint32_t> icon(32 * 32);
  for (int row = 0; row < rows; ++row) {
    const bool light = row == 1;
    const std::uint32_t taskbar = light ? 0xFFF3F3F3 : 0xFF202020;
    for (int column = 0; column < columns; ++column) {
      const int size = sizes[column / 4];
      const int which = column % 4;
      LevelIconLook look;
      look.Percent = which < 3 ? percents[which] : 50;
      look.Charging = which == 3;
      look.LightTaskbar = light;
      ohm::DrawLevelIcon(look, size, icon.data());
      const int left = column * cell + (cell - size) / 2, top = row * cell + (cell - size) / 2;
      for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
          const int ix = column * cell + x - left, iy = row * cell + y - top;
          std::uint32_t pixel = taskbar;
          if (ix >= 0 && iy >= 0 && ix < size && iy < size && (icon[iy * size + ix] >> 24) != 0) pixel = icon[iy * size + ix];
          image[(row * cell + y) * width + column * cell + x] = pixel;
        }
      }
    }
  }
  std::printf("P7\nWIDTH %d\nHEIGHT %d\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n", width, height);
  for (std::uint32_t pixel : image) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                  static_cast<unsigned char>(pixel)};
    std::fwrite(rgb, 1, 3, stdout);
  }
  return 0;
}
