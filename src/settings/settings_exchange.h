// What the settings file holds, key by key, in the order it is written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "settings/app_options.h"
#include "settings/settings_store.h"

namespace ohm {

class ItemList;

// The 44 bytes of WINDOWPLACEMENT as the file stores them.
using WindowPlacementBytes = std::array<std::uint8_t, 44>;

struct PlacementFields {
  std::int32_t Length = 0, Flags = 0, ShowCmd = 0;
  std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
PlacementFields DecodePlacement(const WindowPlacementBytes& bytes);
WindowPlacementBytes EncodePlacement(const PlacementFields& fields);

// The screen the window may be put on: origin and right and bottom edges.
struct ScreenArea {
  std::int32_t X0 = 0, Y0 = 0, Right = 0, Bottom = 0;
};
// Whether the stored normal rectangle is worth restoring on that screen.
bool IsUsablePlacement(const PlacementFields& placement, const ScreenArea& screen);

struct WindowRectangle {
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
// The rectangle to give the window when the stored one is worth restoring;
// a width or height beyond the 32-bit range is cut to it.
std::optional<WindowRectangle> RestorableRectangle(const PlacementFields& placement, const ScreenArea& screen);

// The option keys in their order. A key the file lacks takes its value from
// `defaults`: the program's own, or the machine's where an administrator set one.
void ExchangeOptions(AppOptions& options, SettingsStore& store, const AppOptions& defaults = AppOptions());
// WinPos; reading zeroes the bytes first.
void ExchangeWindowPlacement(WindowPlacementBytes& placement, SettingsStore& store);
// A list's column layout and sort code; either key may be null.
void ExchangeColumnSettings(ItemList& list, SettingsStore& store, const char16_t* layout_key,
                            const char16_t* sort_key);

}  // namespace ohm
