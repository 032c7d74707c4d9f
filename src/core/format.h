// The printf-style formatter for UTF-16 text. Arguments carry their type, so a
// format that does not match its arguments prints something defined instead
// of reading the wrong thing.
//
// Conversion: %[flags][width][.precision]kind
//   kinds  s text, d signed decimal, u unsigned decimal, X / x hexadecimal
//          (upper / lower case), f fixed-point with 6 decimals by default,
//          %% one percent sign.
//   flags  '-' pads on the right; '0' pads numbers with zeros after the sign
//          (ignored with '-' and, for integers, when a precision is given).
//   width  minimum length in UTF-16 code units.
//   precision  s: at most that many code units (a surrogate pair is not cut);
//          d u X x: at least that many digits (".0" prints nothing for 0);
//          f: digits after the point.
//   Widths and precisions above 1024 count as 1024; f precision above 64 as 64.
//
// Mismatches and bad formats:
//   - a number given to %s prints its decimal text (a double as %f would),
//     which width and precision then treat as text;
//   - a text given to %d, %u, %X, %x or %f prints the text, padded as %s would;
//   - a double given to %d, %u, %X or %x is cut toward zero and saturates at the
//     integer range (NaN gives 0); an integer given to %f prints as a double;
//   - an unsigned value given to %d keeps its value; a negative value given to
//     %u, %X or %x prints its two's complement in the width of its own type,
//     at least 32 bits (so -1 from an int gives FFFFFFFF, as C would);
//   - a conversion without an argument left prints nothing, extra arguments
//     are ignored, and anything that is not one of the conversions above
//     (unknown kind, '*', length modifiers, a lone '%' at the end) is copied
//     as it stands.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "core/text.h"

namespace ohm {

class FormatArg {
 public:
  enum class Type : std::uint8_t { Signed, Unsigned, Double, Text };

  template <std::integral T>
  FormatArg(T value) noexcept : bytes_(sizeof(T) > 4 ? 8 : 4) {  // NOLINT: implicit by design
    if constexpr (std::is_signed_v<T>) {
      type_ = Type::Signed;
      signed_ = value;
    } else {
      type_ = Type::Unsigned;
      unsigned_ = value;
    }
  }
  template <class T>
    requires std::is_enum_v<T>
  FormatArg(T value) noexcept  // NOLINT
      : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
  FormatArg(double value) noexcept : type_(Type::Double), double_(value) {}  // NOLINT
  FormatArg(TextView text) noexcept : type_(Type::Text), text_(text) {}      // NOLINT
  FormatArg(const Text& text) noexcept : type_(Type::Text), text_(text) {}   // NOLINT
  // A null pointer is an empty text.
  FormatArg(const char16_t* text) noexcept  // NOLINT
      : type_(Type::Text), text_(text ? TextView(text) : TextView()) {}

  Type type() const { return type_; }
  std::int64_t signed_value() const { return signed_; }
  std::uint64_t unsigned_value() const { return unsigned_; }
  double double_value() const { return double_; }
  TextView text() const { return text_; }
  // Size of the integer type it came from, 4 or 8.
  unsigned bytes() const { return bytes_; }

 private:
  Type type_;
  std::uint8_t bytes_ = 8;
  union {
    std::int64_t signed_;
    std::uint64_t unsigned_;
    double double_ = 0;
  };
  TextView text_;
};

using FormatArgs = std::span<const FormatArg>;

// Writes into a buffer of `capacity` code units: the text is cut at
// capacity - 1 (never inside a surrogate pair) and always terminated.
// Returns the number of code units written, without the terminator.
std::size_t VFormatInto(char16_t* buffer, std::size_t capacity, TextView format, FormatArgs args);
// Appends to `out`; allocates only when its capacity does not suffice.
void VAppendFormat(Text& out, TextView format, FormatArgs args);

template <class... Args>
std::size_t FormatInto(char16_t* buffer, std::size_t capacity, TextView format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return VFormatInto(buffer, capacity, format, list);
}

template <class... Args>
void AppendFormat(Text& out, TextView format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  VAppendFormat(out, format, list);
}

template <class... Args>
Text Format(TextView format, const Args&... args) {
  Text out;
  AppendFormat(out, format, args...);
  return out;
}

enum class FormatKind : std::uint8_t { Text, Signed, Unsigned, Hex, Float };

// The conversions of a format in order, without %% and without flags, width
// and precision: what a translated format must keep to be used.
std::vector<FormatKind> FormatSignature(TextView format);
bool SameConversions(TextView a, TextView b);

}  // namespace ohm
