// The credit line, the about text and the web address. They are kept
// scrambled in the executable so that a plain search of it does not find
// them, and unscrambled when shown.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/text.h"

namespace ohm {

inline constexpr char16_t kScrambleKey = 0x5A;

// Per character XOR: the same routine scrambles and unscrambles.
template <std::size_t N>
consteval std::array<char16_t, N - 1> Scramble(const char16_t (&text)[N]) {
  std::array<char16_t, N - 1> units{};
  for (std::size_t i = 0; i + 1 < N; ++i) units[i] = static_cast<char16_t>(text[i] ^ kScrambleKey);
  return units;
}

// At most 255 characters, as the buffers that show them hold.
Text Unscramble(std::span<const char16_t> units);

Text CreditText();
Text AboutText();
Text WebAddress();

}  // namespace ohm
