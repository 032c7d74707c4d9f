// Colours as the Windows COLORREF holds them: 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <span>

namespace ohm {

using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ColorRef{red} | (ColorRef{green} << 8) | (ColorRef{blue} << 16);
}
constexpr std::uint8_t RedOf(ColorRef c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t GreenOf(ColorRef c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueOf(ColorRef c) { return static_cast<std::uint8_t>(c >> 16); }

// The colour at `position` of a gradient whose stops are spread evenly from 0
// to `total`; channels are cut toward zero. A position outside 0..total counts
// as the nearer end, a total of 0 or less as position 0; a single stop is
// returned as it is, no stops give black.
ColorRef InterpolateColor(int position, int total, std::span<const ColorRef> stops);

}  // namespace ohm
