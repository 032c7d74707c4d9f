#include "gui/window_centering.h"

#include <algorithm>

namespace ohm {

namespace {

// The start of a span of `size` centred on [start, start + span), rounded
// down also left of zero.
std::int64_t CentredStart(std::int64_t start, std::int64_t span, std::int64_t size) {
  const std::int64_t slack = span - size;
  return start + (slack >= 0 ? slack / 2 : -((-slack + 1) / 2));
}

// Moves [start, start + size) into [low, high); the low edge wins when it cannot fit.
std::int32_t KeepInside(std::int64_t start, std::int64_t size, std::int64_t low, std::int64_t high) {
  return static_cast<std::int32_t>(std::max(std::min(start, high - size), low));
}

}  // namespace

ScreenPoint CenteredPosition(const ScreenRect& window, const ScreenRect* owner, const ScreenRect& work_area) {
  const ScreenRect& around = owner ? *owner : work_area;
  const std::int64_t x = CentredStart(around.Left, around.Width(), window.Width());
  const std::int64_t y = CentredStart(around.Top, around.Height(), window.Height());
  return {KeepInside(x, window.Width(), work_area.Left, work_area.Right),
          KeepInside(y, window.Height(), work_area.Top, work_area.Bottom)};
}

}  // namespace ohm
