/*
 * Carries file names between bytes and UTF-16 so that bytes turned into text come back unchanged.
 * FileNameFromBytes walks the bytes with SequenceAt, which measures one valid UTF-8 sequence or
 * rejects its first byte; a rejected byte travels as a lone low surrogate. FileNameBytes looks for
 * those units, steps over real surrogate pairs, and hands the text between them to ToUtf8 in runs.
 */
#include "platform/file_name_bytes.h"

namespace ohm {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Bytes below 0x80 always decode as themselves, so an escape starts at 0xDC80.
bool IsEscapedByte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The length of the valid UTF-8 sequence at `at` (its code point in `cp`), or
// 0 when none starts there: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t SequenceAt(std::string_view bytes, std::size_t at, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(bytes[at]);
  std::size_t extra = 0;
  // These bounds apply to the second byte only: 0xE0 and 0xF0 raise the lower one against overlong
  // forms, 0xED lowers the upper one against surrogates, and 0xF4 against values above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + extra >= bytes.size()) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(bytes[at + k]);
    if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  return extra + 1;
}

}  // namespace

Text FileNameFromBytes(std::string_view bytes) {
  Text name;
  name.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t cp = 0;
    const std::size_t length = SequenceAt(bytes, at, cp);
    if (length == 0) {
      name += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at]));
      // Just one byte is given up, and the next is tried afresh: E2 82 41 becomes U+DCE2, U+DC82,
      // 'A'.
      ++at;
      continue;
    }
    if (cp < 0x10000) {
      name += static_cast<char16_t>(cp);
    } else {
      // U+1F600 less 0x10000 is 0xF600, which gives the pair D83D DE00.
      name += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      name += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    at += length;
  }
  return name;
}

std::string FileNameBytes(TextView name) {
  std::string bytes;
  bytes.reserve(name.size());
  std::size_t run = 0;  // start of the text not yet converted
  for (std::size_t at = 0; at < name.size(); ++at) {
    const char16_t c = name[at];
    if (IsHighSurrogate(c) && at + 1 < name.size() && IsLowSurrogate(name[at + 1])) {
      // The low half may look like an escape: U+10080 is D800 DC80.
      ++at;  // a pair: ordinary text
      continue;
    }
    if (!IsEscapedByte(c)) continue;
    bytes += ToUtf8(name.substr(run, at - run));
    bytes += static_cast<char>(c - kEscapeBase);
    run = at + 1;
  }
  bytes += ToUtf8(name.substr(run));
  return bytes;
}

}  // namespace ohm
