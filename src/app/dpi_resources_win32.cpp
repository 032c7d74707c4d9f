#include "app/dpi_resources_win32.h"

#include "core/dpi_scale.h"
#include "core/text.h"
#include "gui/dpi_win32.h"
#include "gui/window_utils_win32.h"
#include "lang/translate_win32.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

// The link's cell height at 96 DPI.
constexpr int kLinkFontHeight = 14;

int ToolbarStripFor(int image_size) {
  if (image_size >= 32) return IDB_TOOLBAR_32;
  if (image_size >= 24) return IDB_TOOLBAR_24;
  return IDB_TOOLBAR;
}

HICON LoadIconAt(int id, int size) {
  return static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

}  // namespace

// The small-icon size Windows uses at the DPI (GetSystemMetricsForDpi, Windows
// 10 1607 on); before that the system's size carried over.
int SmallIconSize(int dpi) {
  using MetricsForDpi = int(WINAPI*)(int, UINT);
  static const auto for_dpi = [] {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<MetricsForDpi>(
                        reinterpret_cast<void*>(GetProcAddress(user32, "GetSystemMetricsForDpi")))
                  : nullptr;
  }();
  if (for_dpi) {
    if (const int size = for_dpi(SM_CXSMICON, static_cast<UINT>(dpi)); size > 0) return size;
  }
  return MulDiv(GetSystemMetrics(SM_CXSMICON), dpi, SystemDpi());
}

int DpiResources::ImageSize() const { return ImageSizeForDpi(dpi_); }

void DpiResources::Rebuild(int dpi) {
  dpi_ = dpi;
  previous_ = std::move(current_);
  current_.LinkFont.Reset(CreateBoldFont(u"Arial", ScaleForDpi(kLinkFontHeight, dpi), false));
  // Controls made their fonts at the system's DPI: on another one they get ours.
  if (dpi != SystemDpi() || previous_.ControlsFont) current_.ControlsFont.Reset(CreateMessageFont(dpi));
  // A font that could not be made leaves the controls the one they have.
  if (!current_.ControlsFont && previous_.ControlsFont) current_.ControlsFont = std::move(previous_.ControlsFont);
  if (own_toolbar_images_) current_.ToolbarImages = MakeToolbarImages();
  const int size = ImageSize();
  // At 16 the row icon is the one LoadIconW gives, scaled down by the list;
  // at other sizes the icon's own picture at that size.
  current_.RowIcon.Reset(size == 16 ? static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(IDI_ROW),
                                                                      IMAGE_ICON, 0, 0, LR_DEFAULTSIZE))
                                    : LoadIconAt(IDI_ROW, size));
  // The icon's own small image, not a large one scaled down.
  current_.TrayImage.Reset(LoadIconAt(IDI_PROGRAM, SmallIconSize(dpi)));
}

bool DpiResources::UseOwnToolbarImages() {
  own_toolbar_images_ = true;
  if (current_.ToolbarImages) return false;
  current_.ToolbarImages = MakeToolbarImages();
  return static_cast<bool>(current_.ToolbarImages);
}

OwnedImageList DpiResources::MakeToolbarImages() const {
  const int size = ImageSize();
  OwnedImageList images(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, TBI_COUNT, 0));
  auto strip = static_cast<HBITMAP>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(ToolbarStripFor(size)),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  // Silver is the strip's background: masked out, whatever colour the bar has.
  if (images && strip) ImageList_AddMasked(images.Get(), strip, RGB(192, 192, 192));
  if (strip) DeleteObject(strip);
  return images;
}

}  // namespace ohm
