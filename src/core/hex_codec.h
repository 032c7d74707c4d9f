// Byte blocks as the settings file stores them: two upper-case hexadecimal
// digits per byte, separated by blanks ("2C 00 00 00 01").
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"

namespace ohm {

// The longest text HexEncodeBytes makes; its last byte may end exactly there.
inline constexpr std::size_t kHexTextChars = 8192;
inline constexpr std::size_t kHexMaxBytes = (kHexTextChars + 1) / 3;  // 2,731

// Replaces `output` with the text of the bytes; bytes past kHexMaxBytes are
// left out. False (and an empty output) for a count of 0.
bool HexEncodeBytes(const std::uint8_t* bytes, std::size_t count, Text& output);

// Reads bytes from the text into `bytes`, at most `count` of them (it never
// writes beyond that). Blanks are skipped; otherwise two characters make one
// byte, a lone last digit is read alone, and a character that is not a
// hexadecimal digit ends the byte early (0 when it is the first). A zero
// character ends the text. On success `count` becomes the number stored;
// when nothing was stored the result is false and `count` stays as it was.
bool HexDecodeBytes(TextView text, std::size_t& count, std::uint8_t* bytes);

}  // namespace ohm
