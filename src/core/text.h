// UTF-16 text as the whole core uses it. On Windows the same memory goes to
// the W functions unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ohm {

using Text = std::u16string;
using TextView = std::u16string_view;

// Buffer sizes of the program, counted in characters.
inline constexpr std::size_t kPathChars = 260;
inline constexpr std::size_t kNameChars = 256;
inline constexpr std::size_t kLineChars = 1024;
inline constexpr std::size_t kResourceChars = 4096;
inline constexpr std::size_t kWorkChars = 8192;

// ASCII-only case folding: the program's comparisons fold A to Z and nothing else.
constexpr char16_t FoldAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

bool EqualsNoCase(TextView a, TextView b);
int CompareNoCase(TextView a, TextView b);

// The decimal digits of the value, as bytes.
void AppendDecimalBytes(std::string& out, std::uint64_t value);

// One code point's UTF-8 bytes; the caller sees that it is one (no surrogate, at most U+10FFFF).
void AppendUtf8CodePoint(std::string& out, char32_t cp);

// Lossless conversions between UTF-16 and UTF-8 (unpaired surrogates become U+FFFD).
std::string ToUtf8(TextView text);
Text FromUtf8(std::string_view bytes);

// Text of a decimal number.
Text DecimalText(std::int64_t value);
Text UnsignedText(std::uint64_t value);

// The same texts with no allocation, for per-cell paths: written at the end of
// `space`, which holds any 64-bit number and its sign.
using DecimalSpace = char16_t[21];
TextView DecimalDigits(std::int64_t value, DecimalSpace& space);
TextView UnsignedDigits(std::uint64_t value, DecimalSpace& space);
// DecimalDigits written straight into `out` and terminated, cut when `out`
// is too small for the whole text; the count of units written.
std::size_t DecimalDigitsInto(std::int64_t value, std::span<char16_t> out);
// How many decimal digits the value has (1 for 0), from its bit width
// without a loop, for writers that place the digits from the last.
std::size_t DecimalDigitCount(std::uint64_t value);

// Reads a leading decimal integer the way the C runtime's wtoi does:
// blanks skipped, optional sign, digits until the first non-digit; 0 when none.
std::int64_t ParseLeadingInt(TextView text);

}  // namespace ohm

#ifdef _WIN32
static_assert(sizeof(wchar_t) == 2, "the core hands UTF-16 memory to the W functions");
namespace ohm {
inline const wchar_t* W(const Text& t) { return reinterpret_cast<const wchar_t*>(t.c_str()); }
inline const wchar_t* W(const char16_t* t) { return reinterpret_cast<const wchar_t*>(t); }
inline wchar_t* W(char16_t* t) { return reinterpret_cast<wchar_t*>(t); }
inline const char16_t* U(const wchar_t* t) { return reinterpret_cast<const char16_t*>(t); }
inline char16_t* U(wchar_t* t) { return reinterpret_cast<char16_t*>(t); }
}  // namespace ohm
#endif
