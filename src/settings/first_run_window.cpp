/*
 * Widens to the right with the left edge fixed, then lets ClampOnto fit the result.
 */
#include "settings/first_run_window.h"

namespace ohm {

PixelRect FirstRunWindowRect(const PixelRect& created, int needed_width, const PixelRect& work) {
  PixelRect rect = created;
  if (needed_width > rect.Right - rect.Left) rect.Right = rect.Left + needed_width;
  return ClampOnto(rect, work);
}

}  // namespace ohm
