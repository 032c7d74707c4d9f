/*
 * Turns byte blocks into blank-separated hexadecimal text and back. Encoding limits its result by
 * kHexMaxBytes and decoding by the caller's count.
 */
#include "core/hex_codec.h"

namespace ohm {

namespace {

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

bool HexEncodeBytes(const std::uint8_t* bytes, std::size_t count, Text& output) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  output.clear();
  if (count == 0) return false;
  if (count > kHexMaxBytes) count = kHexMaxBytes;
  // Two digits per byte and a blank between bytes: 3 bytes take 8 characters. A count of 0 has
  // already returned, so the subtraction cannot wrap.
  output.reserve(count * 3 - 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) output += u' ';
    output += kDigits[bytes[i] >> 4];
    output += kDigits[bytes[i] & 0x0F];
  }
  return true;
}

bool HexDecodeBytes(TextView text, std::size_t& count, std::uint8_t* bytes) {
  const std::size_t end = text.find(u'\0');
  if (end != TextView::npos) text = text.substr(0, end);
  std::size_t stored = 0;
  std::size_t i = 0;
  while (i < text.size() && stored < count) {
    if (text[i] == u' ') {
      ++i;
      continue;
    }
    int value = 0;
    for (std::size_t j = i; j < i + 2 && j < text.size(); ++j) {
      const int digit = HexValue(text[j]);
      // What was read so far stays the byte, and the step of two still follows: "5G" stores 05 and
      // passes over the G.
      if (digit < 0) break;
      value = value * 16 + digit;
    }
    bytes[stored++] = static_cast<std::uint8_t>(value);
    i += 2;
  }
  if (stored == 0) return false;
  count = stored;
  return true;
}

}  // namespace ohm
