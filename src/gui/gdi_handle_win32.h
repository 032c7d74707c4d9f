// Owned GDI, icon, image-list and menu handles, freed when replaced or gone.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace ohm {

// Sole owner of one handle, with null meaning none. It can be moved but not copied, so two owners
// never free the same handle. Free is part of the type, which binds each alias below to its
// release function.
template <typename Handle, auto Free>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  ~OwnedHandle() { Reset(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    // The source is emptied before the old handle is freed, leaving one owner.
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Frees the one held, if any, and holds the new one.
  void Reset(Handle handle = nullptr) {
    // Resetting to the handle already held keeps it; freeing it would leave a dead handle stored.
    if (handle_ && handle_ != handle) Free(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

namespace gdi_detail {
// Serves fonts and brushes alike, as both convert to HGDIOBJ. Neither may still be selected into a
// device context when freed.
inline void DeleteGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void DestroyIconHandle(HICON icon) { DestroyIcon(icon); }
inline void DestroyImageList(HIMAGELIST images) { ImageList_Destroy(images); }
inline void DestroyMenuHandle(HMENU menu) { DestroyMenu(menu); }
}  // namespace gdi_detail

using OwnedFont = OwnedHandle<HFONT, gdi_detail::DeleteGdiObject>;
using OwnedBrush = OwnedHandle<HBRUSH, gdi_detail::DeleteGdiObject>;
using OwnedIcon = OwnedHandle<HICON, gdi_detail::DestroyIconHandle>;
using OwnedImageList = OwnedHandle<HIMAGELIST, gdi_detail::DestroyImageList>;
using OwnedMenu = OwnedHandle<HMENU, gdi_detail::DestroyMenuHandle>;

}  // namespace ohm
