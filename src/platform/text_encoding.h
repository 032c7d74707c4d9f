// Byte encodings of text files: which one a file uses, and the conversions
// between its bytes and UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace ohm {

enum class TextEncoding {
  Ansi,     // the 8-bit code page of Ansi()
  Utf8,     // no byte-order mark
  Utf8Bom,
  Utf16Le,  // with byte-order mark
  Utf16Be,  // with byte-order mark
};

// A byte-order mark decides; without one, bytes that are valid UTF-8 (plain
// ASCII and empty input included) are UTF-8, anything else is ANSI.
TextEncoding DetectEncoding(std::string_view bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The text of the bytes in the given encoding; a byte-order mark of that
// encoding at the start is skipped, an odd last byte of UTF-16 is dropped.
Text DecodeText(std::string_view bytes, TextEncoding encoding);

// The bytes of the text, with the byte-order mark of the encodings that have one.
std::string EncodeText(TextView text, TextEncoding encoding);

// True when every character of the text survives a round trip through the
// encoding (UTF-8 cannot hold an unpaired surrogate; ANSI holds only its code page).
bool CanEncodeLosslessly(TextView text, TextEncoding encoding);

}  // namespace ohm
