// What the main window draws with that depends on its DPI: the link font, the
// controls' font, the toolbar's images, the rows' icon and the tray icon's
// image, made together for one DPI.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "gui/dpi_win32.h"
#include "gui/gdi_handle_win32.h"

namespace ohm {

class DpiResources {
 public:
  // Everything made anew for the DPI. The set it replaces lives until the
  // next Rebuild: a control lets go of a handle only when given the next one.
  void Rebuild(int dpi);
  // From now on the toolbar shows images of ours, the strip's silver masked
  // out, rather than the strip it was made with. True when they were made now.
  bool UseOwnToolbarImages();
  // The strip with light strokes, for a dark bar, or the usual one. True when
  // the toolbar's images were made anew and it should be given them.
  bool UseLightStrokes(bool light);
  bool LightStrokes() const { return light_strokes_; }

  int Dpi() const { return dpi_; }
  HFONT LinkFont() const { return current_.LinkFont.Get(); }
  // The message font at the DPI, for every child; null when the system gave none.
  HFONT ControlsFont() const { return current_.ControlsFont.Get(); }
  HIMAGELIST ToolbarImages() const { return current_.ToolbarImages.Get(); }
  int ImageSize() const;
  HICON RowIcon() const { return current_.RowIcon.Get(); }
  // The program's icon at the small-icon size of the DPI.
  HICON TrayImage() const { return current_.TrayImage.Get(); }

 private:
  struct Set {
    OwnedFont LinkFont;
    OwnedFont ControlsFont;
    OwnedImageList ToolbarImages;
    OwnedIcon RowIcon;
    OwnedIcon TrayImage;
  };
  OwnedImageList MakeToolbarImages() const;

  int dpi_ = 96;
  bool own_toolbar_images_ = false;
  bool light_strokes_ = false;
  Set current_;
  Set previous_;
};

}  // namespace ohm
