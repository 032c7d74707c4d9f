#include "app/dpi_resources_win32.h"

#include "core/dpi_scale.h"
#include "core/text.h"
#include "gui/dpi_win32.h"
#include "gui/toolbar_win32.h"
#include "gui/window_utils_win32.h"
#include "lang/translate_win32.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

int ToolbarStripFor(int image_size) {
  if (image_size >= 32) return IDB_TOOLBAR_32;
  if (image_size >= 24) return IDB_TOOLBAR_24;
  return IDB_TOOLBAR;
}

HICON LoadIconAt(int id, int size) {
  return static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

}  // namespace

int DpiResources::ImageSize() const { return ImageSizeForDpi(dpi_); }

void DpiResources::Rebuild(int dpi) {
  dpi_ = dpi;
  previous_ = std::move(current_);
  current_.LinkFont.Reset(CreateLinkFont(dpi));
  // Made anew at every rebuild: the DPI or the user's text size may have changed.
  current_.ControlsFont.Reset(CreateMessageFont(dpi));
  // A font that could not be made leaves the controls the one they have.
  if (!current_.ControlsFont && previous_.ControlsFont) current_.ControlsFont = std::move(previous_.ControlsFont);
  if (own_toolbar_images_) current_.ToolbarImages = MakeToolbarImages();
  const int size = ImageSize();
  // The icons' own pictures at the sizes in use, never a larger one squeezed.
  current_.RowIcon.Reset(LoadIconAt(IDI_ROW, size));
  current_.TrayImage.Reset(LoadSmallIcon(ResourceModule(), IDI_PROGRAM, dpi));
}

bool DpiResources::UseOwnToolbarImages() {
  own_toolbar_images_ = true;
  if (current_.ToolbarImages) return false;
  current_.ToolbarImages = MakeToolbarImages();
  return static_cast<bool>(current_.ToolbarImages);
}

bool DpiResources::UseLightStrokes(bool light) {
  if (light == light_strokes_) return false;
  light_strokes_ = light;
  if (!own_toolbar_images_) return false;
  // The list in use lives on until the toolbar is given the new one.
  previous_.ToolbarImages = std::move(current_.ToolbarImages);
  current_.ToolbarImages = MakeToolbarImages();
  return true;
}

OwnedImageList DpiResources::MakeToolbarImages() const {
  const int size = ImageSize();
  OwnedImageList images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, TBI_COUNT, 0));
  auto strip = static_cast<HBITMAP>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(ToolbarStripFor(size)),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (strip && light_strokes_) LightenStrokes(strip);
  // Silver is the strip's background: masked out, whatever colour the bar has.
  if (images && strip) ImageList_AddMasked(images.Get(), strip, RGB(192, 192, 192));
  if (strip) DeleteObject(strip);
  return images;
}

}  // namespace ohm
