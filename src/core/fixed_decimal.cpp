#include "core/fixed_decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/text.h"

namespace ohm {

namespace {

// An unsigned integer of up to 1,344 bits: a double's 53-bit mantissa times
// 10^64 shifted left by up to 971 takes 1,240.
class BigNumber {
 public:
  explicit BigNumber(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    used_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  void MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < used_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[used_++] = static_cast<std::uint32_t>(carry);
  }

  void ShiftLeft(int bits) {
    if (used_ == 0 || bits == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    limbs_[used_ + whole] = 0;
    for (int i = used_ - 1; i >= 0; --i) {
      const std::uint64_t wide = std::uint64_t{limbs_[i]} << part;
      limbs_[i + whole + 1] |= static_cast<std::uint32_t>(wide >> 32);
      limbs_[i + whole] = static_cast<std::uint32_t>(wide);
    }
    for (int i = 0; i < whole; ++i) limbs_[i] = 0;
    used_ += whole + 1;
    Trim();
  }

  bool Bit(int index) const {
    const int limb = index / 32;
    return limb < used_ && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
  }

  bool AnyBitBelow(int index) const {
    const int limb = index / 32;
    for (int i = 0; i < limb && i < used_; ++i) {
      if (limbs_[i] != 0) return true;
    }
    return limb < used_ && (limbs_[limb] & ((1u << (index % 32)) - 1u)) != 0;
  }

  // Drops the lowest bits, rounding half to even.
  void ShiftRightRounded(int bits) {
    if (bits <= 0) return;
    const bool half = Bit(bits - 1);
    const bool round_up = half && (AnyBitBelow(bits - 1) || Bit(bits));
    const int whole = bits / 32;
    const int part = bits % 32;
    int kept = 0;
    for (int i = whole; i < used_; ++i) {
      std::uint64_t wide = limbs_[i] >> part;
      if (part != 0 && i + 1 < used_) wide |= std::uint64_t{limbs_[i + 1]} << (32 - part);
      limbs_[kept++] = static_cast<std::uint32_t>(wide);
    }
    used_ = kept;
    Trim();
    if (round_up) AddOne();
  }

  // Divides by 10^9 and returns the remainder.
  std::uint32_t DivideByBillion() {
    std::uint64_t remainder = 0;
    for (int i = used_ - 1; i >= 0; --i) {
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / 1000000000u);
      remainder = current % 1000000000u;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }

  bool IsZero() const { return used_ == 0; }

 private:
  void AddOne() {
    for (int i = 0; i < used_; ++i) {
      if (++limbs_[i] != 0) return;
    }
    limbs_[used_++] = 1;
  }
  void Trim() {
    while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
  }

  std::uint32_t limbs_[42] = {};
  int used_ = 0;
};

// The value's last `places` digits written backwards from `end`, with the
// point before the last `decimals` of them.
template <class Unsigned>
void PutDigitsBackwards(char* end, Unsigned value, std::size_t places, int decimals) {
  for (std::size_t i = 0; i < places; ++i) {
    if (decimals > 0 && i == static_cast<std::size_t>(decimals)) *--end = '.';
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

std::size_t FormatFixedDecimal(double value, int decimals, char* out) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxFixedDecimals) decimals = kMaxFixedDecimals;
  std::size_t n = 0;
  if (std::signbit(value)) out[n++] = '-';
  if (std::isnan(value) || std::isinf(value)) {
    std::memcpy(out + n, std::isnan(value) ? "nan" : "inf", 3);
    return n + 3;
  }

  // value = mantissa * 2^exponent exactly.
  // Read from the bits, without the calls of frexp and ldexp.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased != 0 ? fraction | (std::uint64_t{1} << 52) : fraction;
  // Zero takes the short way below; subnormals keep their smallest exponent.
  const int exponent = biased != 0 ? biased - 1075 : (mantissa != 0 ? -1074 : -1);

  // The digits of round(value * 10^decimals), least significant first.
  char digits[kFixedDecimalChars];
  std::size_t count = 0;
  if (decimals <= 3 && exponent < 0 && exponent > -64) {
    // Everyday values to a few decimals: the mantissa times at most 1,000
    // fits 63 bits, so one word holds the product exactly.
    std::uint64_t product = mantissa;
    for (int i = 0; i < decimals; ++i) product *= 10;
    const int shift = -exponent;
    std::uint64_t rounded = product >> shift;
    const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
    // Counted first, then written from the last digit straight into out.
    const std::size_t places = std::max(DecimalDigitCount(rounded), static_cast<std::size_t>(decimals) + 1);
    char* const end = out + n + places + (decimals > 0 ? 1 : 0);
    if (rounded <= 0xFFFFFFFFu) {
      PutDigitsBackwards(end, static_cast<std::uint32_t>(rounded), places, decimals);  // cheaper in 32 bits
    } else {
      PutDigitsBackwards(end, rounded, places, decimals);
    }
    return static_cast<std::size_t>(end - out);
  } else {
    BigNumber scaled(mantissa);
    for (int i = 0; i < decimals; ++i) scaled.MultiplySmall(10);
    if (exponent >= 0) {
      scaled.ShiftLeft(exponent);
    } else {
      scaled.ShiftRightRounded(-exponent);
    }
    while (!scaled.IsZero()) {
      std::uint32_t group = scaled.DivideByBillion();
      for (int i = 0; i < 9; ++i, group /= 10) digits[count++] = static_cast<char>('0' + group % 10);
    }
  }
  while (count > 0 && digits[count - 1] == '0') --count;
  // At least one digit before the point.
  while (count < static_cast<std::size_t>(decimals) + 1) digits[count++] = '0';

  for (std::size_t i = count; i-- > 0;) {
    out[n++] = digits[i];
    if (i == static_cast<std::size_t>(decimals) && decimals > 0) out[n++] = '.';
  }
  return n;
}

}  // namespace ohm
