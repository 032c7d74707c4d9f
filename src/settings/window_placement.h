// Where a stored window placement goes on the monitors attached now. The
// placement is stored as Windows gives it: in workspace coordinates, whose
// origin is the corner of the work area of the window's monitor. A taskbar at
// the top or the left moves that origin away from the monitor's corner.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "settings/settings_exchange.h"

namespace ohm {

struct PixelRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct MonitorArea {
  PixelRect Bounds;  // the whole monitor, screen coordinates
  PixelRect Work;    // without the taskbar and other bars docked to it
  int Dpi = 96;
};

// The workspace coordinates of a monitor start at its work area's corner.
PixelRect WorkspaceToScreen(const PixelRect& workspace, const MonitorArea& monitor);
PixelRect ScreenToWorkspace(const PixelRect& screen, const MonitorArea& monitor);

// The monitor holding the largest part of the rectangle (screen coordinates);
// -1 when it touches none, as MonitorFromRect with MONITOR_DEFAULTTONULL.
int MonitorOfRect(std::span<const MonitorArea> monitors, const PixelRect& screen);

// Whether the title bar can be grabbed: enough of the window's top edge lies
// in the work area, measured at the monitor's DPI.
bool TitleBarReachable(const PixelRect& screen, const MonitorArea& monitor);

// The rectangle moved, and shrunk where it is larger, to lie within the area.
PixelRect ClampOnto(const PixelRect& rect, const PixelRect& area);

struct RestoredPlacement {
  PixelRect Workspace;  // for SetWindowPlacement
  PixelRect Screen;
  int Monitor = -1;
  bool Moved = false;  // clamped onto the monitor's work area
};

// The stored normal rectangle on the monitor that holds most of it: exactly
// as stored while its title bar can be reached, else moved onto that
// monitor's work area. Nothing when the stored fields are implausible or the
// rectangle lies on no monitor attached now (a monitor that is gone, a gap
// between monitors): the window then keeps its place.
std::optional<RestoredPlacement> PlaceStoredWindow(const PlacementFields& stored,
                                                   std::span<const MonitorArea> monitors);

}  // namespace ohm
