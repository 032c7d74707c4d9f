/*
 * Wraps the pixels of DrawLevelIcon in a Windows icon, and reads from the registry whether the
 * taskbar is light.
 */
#include "app/level_icon_win32.h"

namespace ohm {

HICON CreateLevelIcon(const LevelIconLook& look, int size) {
  // DrawLevelIcon needs at least 16, so a smaller request yields a 16-pixel icon.
  if (size < 16) size = 16;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;  // top row first, as drawn
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  // The masks match the 0xAARRGGBB words that DrawLevelIcon writes, so the pixels need no
  // conversion.
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HBITMAP colour =
      CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!colour) return nullptr;
  DrawLevelIcon(look, size, static_cast<std::uint32_t*>(bits));
  // With alpha in the colour bitmap the mask only has to exist.
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  HICON icon = nullptr;
  if (mask) {
    ICONINFO info{TRUE, 0, 0, mask, colour};
    icon = CreateIconIndirect(&info);
    DeleteObject(mask);
  }
  // CreateIconIndirect copies both bitmaps, so they are deleted whether or not the icon was made.
  DeleteObject(colour);
  return icon;
}

bool TaskbarIsLight() {
  DWORD light = 0;
  DWORD size = sizeof light;
  // The type filter makes a value that is no DWORD fail the read, which counts as dark.
  return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                      L"SystemUsesLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) == ERROR_SUCCESS &&
         light != 0;
}

}  // namespace ohm
