// Puts a window and its list views into the colour scheme that the DarkMode
// option and Windows' settings choose: light, dark or high contrast.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "core/colour_scheme.h"
#include "gui/gdi_handle_win32.h"

namespace ohm {

class ThemeApplier {
 public:
  // Chooses the scheme anew and gives it to the title bar and the list views.
  // True when the window went from light to dark or back.
  bool Apply(HWND window, std::int32_t dark_mode_option, std::span<const HWND> list_views);
  const ColourScheme& Scheme() const { return scheme_; }
  bool Dark() const { return scheme_.Mode == ColourMode::Dark; }
  // The scheme's face colour, for backgrounds the window paints itself.
  HBRUSH FaceBrush() const { return face_brush_.Get(); }
  // Paints the client with the face colour while dark; false leaves it to the system.
  bool EraseBackground(HWND window, HDC dc) const;

 private:
  ColourScheme scheme_;
  OwnedBrush face_brush_;
  bool title_bar_dark_ = false;
};

}  // namespace ohm
