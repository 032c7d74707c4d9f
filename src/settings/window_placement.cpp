/*
 * Decides where a stored window rectangle belongs on a given set of monitors, by arithmetic alone
 * and without touching a window. PlaceStoredWindow leads: it rejects implausible fields, picks the
 * monitor with the largest share, converts to screen coordinates and tests the title bar. Only
 * when that test fails is the rectangle clamped and converted back. Both conversions must use the
 * same monitor, or the result shifts by the difference of their work area offsets.
 */
#include "settings/window_placement.h"

#include <algorithm>

#include "core/dpi_scale.h"

namespace ohm {

namespace {

// Hand-edited files may hold any 32-bit edges: sums are made in 64 bits and
// brought back into range.
std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

PixelRect Offset(const PixelRect& r, std::int64_t dx, std::int64_t dy) {
  return {Saturate(r.Left + dx), Saturate(r.Top + dy), Saturate(r.Right + dx), Saturate(r.Bottom + dy)};
}

// Length shared by two ranges: 0 to 100 and 60 to 200 share 40. The floor of 0 matters to
// SharedArea, where two negative gaps would otherwise multiply into a positive area.
std::int64_t Overlap(std::int64_t low1, std::int64_t high1, std::int64_t low2, std::int64_t high2) {
  return std::max<std::int64_t>(0, std::min(high1, high2) - std::max(low1, low2));
}

std::int64_t SharedArea(const PixelRect& a, const PixelRect& b) {
  return Overlap(a.Left, a.Right, b.Left, b.Right) * Overlap(a.Top, a.Bottom, b.Top, b.Bottom);
}

// The monitor holding most of the rectangle, each monitor reading the
// workspace coordinates with its own origin.
int MonitorOfWorkspaceRect(std::span<const MonitorArea> monitors, const PixelRect& workspace) {
  int best = -1;
  std::int64_t best_area = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const std::int64_t area = SharedArea(WorkspaceToScreen(workspace, monitors[i]), monitors[i].Bounds);
    // Strictly greater: a rectangle that shares no area leaves -1, and on a tie the earlier
    // monitor wins.
    if (area > best_area) {
      best_area = area;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

// With a 40 pixel bar at the top, Bounds.Top is 0 and Work.Top is 40, so a workspace top of 100 is
// 140 on the screen.
PixelRect WorkspaceToScreen(const PixelRect& workspace, const MonitorArea& monitor) {
  return Offset(workspace, std::int64_t{monitor.Work.Left} - monitor.Bounds.Left,
                std::int64_t{monitor.Work.Top} - monitor.Bounds.Top);
}

PixelRect ScreenToWorkspace(const PixelRect& screen, const MonitorArea& monitor) {
  return Offset(screen, std::int64_t{monitor.Bounds.Left} - monitor.Work.Left,
                std::int64_t{monitor.Bounds.Top} - monitor.Work.Top);
}

// Compares the rectangle as it is, whereas MonitorOfWorkspaceRect shifts it anew for each monitor.
int MonitorOfRect(std::span<const MonitorArea> monitors, const PixelRect& screen) {
  int best = -1;
  std::int64_t best_area = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const std::int64_t area = SharedArea(screen, monitors[i].Bounds);
    if (area > best_area) {
      best_area = area;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool TitleBarReachable(const PixelRect& screen, const MonitorArea& monitor) {
  // A caption's height and a grip's width, as at 96 DPI.
  const std::int64_t caption = ScaleForDpi(20, monitor.Dpi);
  const std::int64_t slack = ScaleForDpi(10, monitor.Dpi);
  const PixelRect& work = monitor.Work;
  const std::int64_t top = screen.Top;
  // At 96 DPI and a work area from 0 to 1040, a top from -10 to 1020 passes, provided at least 20
  // pixels of the width lie within the work area.
  return top >= work.Top - slack && top + caption <= work.Bottom &&
         Overlap(screen.Left, screen.Right, work.Left, work.Right) >= caption;
}

// The size is cut first, so the upper limit given to std::clamp cannot fall below the lower one,
// which it requires. In an area from 0 to 1920, a rectangle from 1800 to 2600 keeps its width of
// 800 and moves to 1120.
PixelRect ClampOnto(const PixelRect& rect, const PixelRect& area) {
  const std::int64_t width = std::min<std::int64_t>(std::int64_t{rect.Right} - rect.Left,
                                                    std::int64_t{area.Right} - area.Left);
  const std::int64_t height = std::min<std::int64_t>(std::int64_t{rect.Bottom} - rect.Top,
                                                     std::int64_t{area.Bottom} - area.Top);
  const std::int64_t left = std::clamp<std::int64_t>(rect.Left, area.Left, area.Right - width);
  const std::int64_t top = std::clamp<std::int64_t>(rect.Top, area.Top, area.Bottom - height);
  return {Saturate(left), Saturate(top), Saturate(left + width), Saturate(top + height)};
}

std::optional<RestoredPlacement> PlaceStoredWindow(const PlacementFields& stored,
                                                   std::span<const MonitorArea> monitors) {
  const std::int64_t width = std::int64_t{stored.Right} - stored.Left;
  const std::int64_t height = std::int64_t{stored.Bottom} - stored.Top;
  // Applies the size and ShowCmd limits of IsUsablePlacement, but leaves the position to the
  // monitor search below.
  if (stored.ShowCmd == 0 || width <= 20 || height <= 20) return std::nullopt;
  const PixelRect workspace{stored.Left, stored.Top, stored.Right, stored.Bottom};
  const int index = MonitorOfWorkspaceRect(monitors, workspace);
  if (index < 0) return std::nullopt;
  const MonitorArea& monitor = monitors[static_cast<std::size_t>(index)];
  const PixelRect screen = WorkspaceToScreen(workspace, monitor);
  if (TitleBarReachable(screen, monitor)) return RestoredPlacement{workspace, screen, index, false};
  const PixelRect moved = ClampOnto(screen, monitor.Work);
  return RestoredPlacement{ScreenToWorkspace(moved, monitor), moved, index, true};
}

}  // namespace ohm
