// Where a dialog goes: centred on its owner, and wholly on the owner's
// monitor whenever it fits there. Screen coordinates may be negative (a
// monitor left of or above the primary one).
#pragma once

#include <cstdint>

namespace ohm {

struct ScreenRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::int64_t Width() const { return std::int64_t{Right} - Left; }
  std::int64_t Height() const { return std::int64_t{Bottom} - Top; }
};

struct ScreenPoint {
  std::int32_t X = 0, Y = 0;
};

// The top-left corner for a window of the size of `window`: centred on
// `owner` (on the work area when there is none), then moved into the work
// area; a window larger than the work area keeps its top-left corner there.
ScreenPoint CenteredPosition(const ScreenRect& window, const ScreenRect* owner, const ScreenRect& work_area);

}  // namespace ohm
