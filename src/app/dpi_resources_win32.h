// What the main window draws with that depends on its DPI: the link font, the
// controls' font, the toolbar's images, the rows' icon and the tray icon's
// image, made together for one DPI.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "gui/gdi_handle_win32.h"

namespace ohm {

// The small-icon size of the DPI: the tray's and the title bar's.
int SmallIconSize(int dpi);

class DpiResources {
 public:
  // Everything made anew for the DPI. The set it replaces lives until the
  // next Rebuild: a control lets go of a handle only when given the next one.
  void Rebuild(int dpi);
  // From now on the toolbar shows images of ours, the strip's silver masked
  // out, rather than the strip it was made with. True when they were made now.
  bool UseOwnToolbarImages();

  int Dpi() const { return dpi_; }
  HFONT LinkFont() const { return current_.LinkFont.Get(); }
  // The message font at the DPI once the controls need one of ours: on a DPI
  // not the system's, and ever after. Null before.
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
  Set current_;
  Set previous_;
};

}  // namespace ohm
