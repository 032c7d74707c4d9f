/*
 * Finds the encoding of a file's bytes, converts them to UTF-16 and back, and tells beforehand
 * whether a conversion back would lose characters. DetectEncoding's answer is meant to be passed
 * on to DecodeText, which strips the mark again, and later to EncodeText, which puts it back.
 * UTF-16 is handled here byte by byte, while the 8-bit code page is left to the platform's Ansi()
 * codec.
 */
#include "platform/text_encoding.h"

#include "platform/platform.h"

namespace ohm {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A high surrogate directly followed by a low one is stepped over as a pair; a low one met on its
// own, or a high one at the end or before anything else, is unpaired.
bool HasUnpairedSurrogate(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSurrogate(text[i])) continue;
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
      continue;
    }
    return true;
  }
  return false;
}

// The bytes go through unsigned char because a negative char would spread its sign bits over the
// other half of the unit. The bytes AC 20 give 0x20AC in little-endian order and 0xAC20 in
// big-endian order.
Text DecodeUtf16(std::string_view bytes, bool big_endian) {
  Text text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned first = static_cast<unsigned char>(bytes[2 * i]);
    const unsigned second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

std::string EncodeUtf16(TextView text, bool big_endian) {
  std::string bytes(big_endian ? kUtf16BeBom : kUtf16LeBom);
  // Growing the string keeps the two mark bytes, so unit i lands at 2 + 2 * i: "A" in
  // little-endian order becomes FF FE 41 00.
  bytes.resize(2 + 2 * text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char high = static_cast<char>(text[i] >> 8);
    const char low = static_cast<char>(text[i] & 0xFF);
    bytes[2 + 2 * i] = big_endian ? high : low;
    bytes[3 + 2 * i] = big_endian ? low : high;
  }
  return bytes;
}

std::string_view WithoutPrefix(std::string_view bytes, std::string_view prefix) {
  return bytes.starts_with(prefix) ? bytes.substr(prefix.size()) : bytes;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const unsigned char b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    // Narrowing the second byte is enough to shut out bad code points, since it holds their
    // highest bits after the lead byte. ED A0 80 would give the surrogate U+D800, but A0 is above
    // the limit of 9F.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      if (b0 == 0xE0) lo = 0xA0;  // overlong
      if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      if (b0 == 0xF0) lo = 0x90;  // overlong
      if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      // Reached by stray continuation bytes (80 to BF), by C0 and C1, which could only begin
      // overlong forms, and by F5 and up, which lie beyond U+10FFFF.
      return false;
    }
    // Since i < n, the subtraction cannot wrap. Input that ends in E2 82 has one byte left where
    // two are needed, so it is rejected before the loop could read past the end.
    if (n - i - 1 < static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char b = static_cast<unsigned char>(bytes[i + k]);
      if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return false;
    }
    i += 1 + extra;
  }
  return true;
}

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LeBom)) return TextEncoding::Utf16Le;
  if (bytes.starts_with(kUtf16BeBom)) return TextEncoding::Utf16Be;
  // Tested before the validity check, because the mark is itself valid UTF-8: the file would
  // otherwise count as plain Utf8 and lose its mark when encoded again.
  if (bytes.starts_with(kUtf8Bom)) return TextEncoding::Utf8Bom;
  return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

Text DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16Le:
      return DecodeUtf16(WithoutPrefix(bytes, kUtf16LeBom), false);
    case TextEncoding::Utf16Be:
      return DecodeUtf16(WithoutPrefix(bytes, kUtf16BeBom), true);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
      return FromUtf8(WithoutPrefix(bytes, kUtf8Bom));
    case TextEncoding::Ansi:
      break;
  }
  return Ansi().Decode(bytes);
}

std::string EncodeText(TextView text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16Le:
      return EncodeUtf16(text, false);
    case TextEncoding::Utf16Be:
      return EncodeUtf16(text, true);
    case TextEncoding::Utf8:
      return ToUtf8(text);
    case TextEncoding::Utf8Bom:
      return std::string(kUtf8Bom) + ToUtf8(text);
    case TextEncoding::Ansi:
      break;
  }
  return Ansi().Encode(text);
}

bool CanEncodeLosslessly(TextView text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return true;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
      return !HasUnpairedSurrogate(text);
    case TextEncoding::Ansi:
      break;
  }
  // Encode returns no sign of a character it could not represent, so the loss shows only when the
  // decoded bytes differ from the text.
  const std::string bytes = Ansi().Encode(text);
  return Ansi().Decode(bytes) == text;
}

}  // namespace ohm
