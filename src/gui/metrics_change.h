// Which WM_SETTINGCHANGE notices can mean that the system's fonts changed
// ("Make text bigger", a new message font), so that a window makes its fonts
// and layout anew only for those.
#pragma once

#include <cstdint>

namespace ohm {

inline constexpr std::uint32_t kSetNonClientMetrics = 0x002A;  // SPI_SETNONCLIENTMETRICS

// The action is the notice's wparam, the area its lparam's text (null when it has none).
bool ChangesMessageFont(std::uint32_t action, const char16_t* area);

}  // namespace ohm
