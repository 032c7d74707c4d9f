/*
 * Blends between neighbouring gradient stops: the position picks a segment and a fraction within
 * it, then each channel is mixed on its own.
 */
#include "core/color.h"

namespace ohm {

namespace {

std::uint8_t Channel(std::uint8_t from, std::uint8_t to, double t) {
  const double value = from + t * (to - from);
  // t stays within 0..1, so value stays within the two channels; the clamp
  // only guards the conversion against rounding.
  if (value <= 0) return 0;
  if (value >= 255) return 255;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

ColorRef InterpolateColor(int position, int total, std::span<const ColorRef> stops) {
  if (stops.empty()) return 0;
  if (stops.size() == 1) return stops.front();
  if (total <= 0 || position <= 0) return stops.front() & 0x00FFFFFF;
  if (position >= total) return stops.back() & 0x00FFFFFF;
  const double f = static_cast<double>(position) / total;
  const auto segments = static_cast<double>(stops.size() - 1);
  auto i = static_cast<std::size_t>(segments * f);
  // Keeps i + 1 a valid index even if the product rounds up to the segment count.
  if (i > stops.size() - 2) i = stops.size() - 2;
  // Position 75 of 100 over three stops: f = 0.75, i = 1 and t = 0.5, halfway from the second stop
  // to the third.
  double t = (f - static_cast<double>(i) / segments) * segments;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  const ColorRef a = stops[i];
  const ColorRef b = stops[i + 1];
  return MakeColorRef(Channel(RedOf(a), RedOf(b), t), Channel(GreenOf(a), GreenOf(b), t),
                      Channel(BlueOf(a), BlueOf(b), t));
}

}  // namespace ohm
