// A flat toolbar made from a strip of images: its buttons, their states,
// images at the window's DPI and its dark drawing.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <span>

#include "core/colour_scheme.h"

namespace ohm {

// A separator has no command.
struct ToolbarButtonSpec {
  int Image;
  int Command;
  BYTE Style;
};

// Recolours a strip loaded as a 16-colour DIB section for a dark bar: its
// black and navy strokes, which vanish there, become grey and cyan. A palette
// change, so no second set of strips ships in the program.
void LightenStrokes(HBITMAP strip);

class ToolbarControl {
 public:
  // The strip (16-pixel images, the bitmap resource strip_id) is loaded with
  // the system's 3D colours; it serves until SetImages replaces it.
  HWND Create(HWND parent, int id, int strip_id, int image_count, std::span<const ToolbarButtonSpec> buttons);
  HWND Handle() const { return toolbar_; }
  // Square images of this side; the caller keeps the list alive while in use.
  void SetImages(HIMAGELIST images, int size);
  // The DPI the buttons' padding is made for, from the next SetImages on.
  void SetDpi(int dpi) { dpi_ = dpi; }
  // Sets or clears a state flag of the command's button, if it has one.
  void SetState(UINT command, BYTE flag, bool on);
  HWND Tooltips() const;
  // NM_CUSTOMDRAW: the default look unless dark, which draws in the scheme's colours.
  LRESULT CustomDraw(NMTBCUSTOMDRAW& draw, const ColourScheme& scheme, HBRUSH face, bool dark) const;

 private:
  HWND toolbar_ = nullptr;
  int dpi_ = 96;
};

}  // namespace ohm
