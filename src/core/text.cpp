/*
 * Converts between UTF-16, UTF-8 and decimal text, and compares text with ASCII-only folding. The
 * functions hold no state, so they can be called in any order. Both UTF directions go code point
 * by code point and put U+FFFD where the input is malformed, so conversion does not fail. Number
 * writers share one backwards digit loop, which lets the views and the direct-to-buffer form avoid
 * allocation. Views returned by the digit functions point into the caller's buffer and last no
 * longer than it does.
 */
#include "core/text.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>

namespace ohm {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The digits of the value written backwards from `end`; where the first one went.
template <class Unsigned>
char16_t* PutDigitsBackwards(char16_t* end, Unsigned value) {
  // Tested at the end, so that 0 still yields one digit. The caller must leave enough room before
  // `end`, as no lower bound is checked.
  do {
    *--end = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Code points from 0x10000 up become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
// bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
void PutUtf16(Text& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
  }
}

// The range covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

void AppendDecimalBytes(std::string& out, std::uint64_t value) {
  // The largest 64-bit value, 18446744073709551615, has exactly 20 digits. They come out last
  // first and are then appended in reverse.
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) out += digits[--count];
}

// The lead byte tells the length and each further byte carries six bits. U+20AC takes three bytes:
// E2 from the top four bits, then 82 and AC.
void AppendUtf8CodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool EqualsNoCase(TextView a, TextView b) {
  // Folding maps one unit to one unit, so texts of different length cannot be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Orders by the folded code units, not by any language's alphabet. Letters fold to lower case, so
// '_' (0x5F) sorts before 'A', which counts as 0x61. When one text begins the other, the shorter
// comes first: "ab" against "ABC" gives -1.
int CompareNoCase(TextView a, TextView b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = FoldAscii(a[i]);
    const char16_t y = FoldAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string ToUtf8(TextView text) {
  std::string out;
  // A lower bound, as each unit yields at least one byte; text outside ASCII may make the string
  // grow.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // The bounds test comes before the look at the next unit, so a high surrogate at the very end
    // counts as unpaired.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8CodePoint(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUtf8CodePoint(out, kReplacement);
    } else {
      AppendUtf8CodePoint(out, c);
    }
  }
  return out;
}

// Each maximal ill-formed subsequence becomes one U+FFFD, as Unicode recommends.
Text FromUtf8(std::string_view bytes) {
  Text out;
  // Enough for any input: no sequence gives more UTF-16 units than it has bytes, a four-byte one
  // giving two.
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const unsigned char b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      out += static_cast<char16_t>(b0);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
      if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      // This byte cannot start a sequence: it is a stray continuation byte, C0 or C1 (which would
      // only start overlong forms), or above F4. It is replaced alone and reading resumes at the
      // next byte.
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool complete = true;
    for (int k = 0; k < extra; ++k, ++j) {
      const unsigned char b = j < n ? static_cast<unsigned char>(bytes[j]) : 0;
      // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
      const unsigned char min = k == 0 ? lo : 0x80;
      const unsigned char max = k == 0 ? hi : 0xBF;
      if (j >= n || b < min || b > max) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    PutUtf16(out, complete ? cp : kReplacement);
    // A byte that broke the sequence is not consumed but read again as a possible start: E2 82 41
    // gives U+FFFD and then 'A'. j is at least i + 1, so the loop always advances.
    i = j;
  }
  return out;
}

// The view ends at the end of `space`, not at its start, and has no terminator. The next call with
// the same space overwrites it.
TextView UnsignedDigits(std::uint64_t value, DecimalSpace& space) {
  char16_t* const end = space + std::size(space);
  const char16_t* first = PutDigitsBackwards(end, value);
  return TextView(first, static_cast<std::size_t>(end - first));
}

std::size_t DecimalDigitCount(std::uint64_t value) {
  // 10^i, but 0 first, so that the value 0 has its one digit.
  static constexpr std::uint64_t kPowers[] = {0ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                              10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                              100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                              100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
                                              100000000000000000ULL, 1000000000000000000ULL,
                                              10000000000000000000ULL};
  // log10(2) is about 1233 / 4096: from the bit width, either the count or
  // one more, which the power of ten tells apart.
  const auto guess = static_cast<std::size_t>(std::bit_width(value | 1) * 1233) >> 12;
  // 999 and 1000 are both 10 bits wide, so the guess is 12330 >> 12 = 3 for both. 999 is below
  // kPowers[3] and gets 3 digits, 1000 is not and gets 4. A width of 64 gives 19, the table's last
  // index.
  return guess + 1 - (value < kPowers[guess] ? 1 : 0);
}

TextView DecimalDigits(std::int64_t value, DecimalSpace& space) {
  if (value >= 0) return UnsignedDigits(static_cast<std::uint64_t>(value), space);
  // Negate in unsigned arithmetic: the minimum has no positive counterpart.
  const TextView digits = UnsignedDigits(0 - static_cast<std::uint64_t>(value), space);
  // A signed value has at most 19 digits, so there is always a free unit before them for the sign.
  space[std::size(space) - digits.size() - 1] = u'-';
  return TextView(digits.data() - 1, digits.size() + 1);
}

std::size_t DecimalDigitsInto(std::int64_t value, std::span<char16_t> out) {
  if (out.empty()) return 0;
  // Negated in unsigned arithmetic: the minimum has no positive counterpart.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::size_t length = DecimalDigitCount(magnitude) + (value < 0 ? 1 : 0);
  // The terminator needs a unit too, so a length equal to the size is already too long. With room
  // for 3, -42 is cut to "-4" and a terminator. The cut keeps the leading digits, which is why the
  // whole text is built in `space` first.
  if (out.size() <= length) {
    DecimalSpace space;
    const TextView cut = DecimalDigits(value, space).substr(0, out.size() - 1);
    std::copy(cut.begin(), cut.end(), out.begin());
    out[cut.size()] = u'\0';
    return cut.size();
  }
  // Counted first, so the digits go straight to their places from the last.
  char16_t* const end = out.data() + length;
  *end = u'\0';
  char16_t* first = magnitude <= 0xFFFFFFFFu ? PutDigitsBackwards(end, static_cast<std::uint32_t>(magnitude))  // cheaper
                                             : PutDigitsBackwards(end, magnitude);
  // `length` included the sign, so the digits stopped at out[1] and this fills out[0].
  if (value < 0) *--first = u'-';
  return length;
}

Text DecimalText(std::int64_t value) {
  DecimalSpace space;
  // The copy is needed because the view points into the local `space`.
  return Text(DecimalDigits(value, space));
}

Text UnsignedText(std::uint64_t value) {
  DecimalSpace space;
  return Text(UnsignedDigits(value, space));
}

std::int64_t ParseLeadingInt(TextView text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  // Accumulate the magnitude in unsigned arithmetic and saturate at the limits.
  const std::uint64_t limit = negative
      ? std::uint64_t{std::numeric_limits<std::int64_t>::max()} + 1
      : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  std::uint64_t magnitude = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    const unsigned digit = text[i] - u'0';
    // Tests before multiplying, so nothing wraps. For a positive number at magnitude
    // 922337203685477580, a final 7 still fits and a final 8 saturates. Digits after that point
    // are ignored.
    if (magnitude > (limit - digit) / 10) {
      magnitude = limit;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<std::int64_t>(magnitude);
  // This magnitude, 2^63, does not fit the signed type, so the minimum is returned without
  // negating.
  if (magnitude == limit) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(magnitude);
}

}  // namespace ohm
