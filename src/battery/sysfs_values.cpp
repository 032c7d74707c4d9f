/*
 * Turns power supply attribute text into the numbers, fixed text fields and chemistry codes of a
 * battery reading. Lookup and trimming return views into the caller's text and copy nothing, so
 * that text must outlive them. A value found in the uevent text can go straight to the integer
 * parser, which trims it itself, and the result can then be scaled from millionths. The functions
 * that return bool leave their output unchanged on failure.
 */
#include "battery/sysfs_values.h"

#include <cstring>
#include <limits>

#include "core/text.h"

namespace ohm {

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::string_view TrimSysfsValue(std::string_view raw) {
  while (!raw.empty() && IsBlank(raw.front())) raw.remove_prefix(1);
  while (!raw.empty() && IsBlank(raw.back())) raw.remove_suffix(1);
  return raw;
}

bool FindUeventValue(std::string_view uevent, std::string_view name, std::string_view& value) {
  constexpr std::string_view kPrefix = "POWER_SUPPLY_";
  while (!uevent.empty()) {
    const std::size_t end = uevent.find('\n');
    const std::string_view line = uevent.substr(0, end);
    uevent = end == std::string_view::npos ? std::string_view() : uevent.substr(end + 1);
    // The line must be longer than prefix plus name, so that reading the '=' position below stays
    // inside it. For the name "status" that position is 13 + 6 = 19, and the value of
    // POWER_SUPPLY_STATUS=Full starts at 20.
    if (line.size() <= kPrefix.size() + name.size() || !line.starts_with(kPrefix)) continue;
    const std::string_view key = line.substr(kPrefix.size(), name.size());
    if (line[kPrefix.size() + name.size()] != '=' || !EqualsAsciiNoCase(key, name)) continue;
    value = line.substr(kPrefix.size() + name.size() + 1);
    return true;
  }
  return false;
}

bool ParseSysfsInteger(std::string_view raw, std::int64_t& value) {
  std::string_view text = TrimSysfsValue(raw);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  // Accumulated as a magnitude so that the most negative value parses too.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : std::numeric_limits<std::int64_t>::max();
  std::uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so that magnitude * 10 + digit cannot pass the limit. For a
    // positive text at 922337203685477580 a next digit of 7 is accepted, while 8 lowers the bound
    // to 922337203685477579 and is refused.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // Negated in unsigned arithmetic, where 2^63 is its own negative and converts to the lowest
  // int64_t.
  value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

void CopySysfsText(std::string_view raw, char16_t* field, std::size_t capacity) {
  if (capacity == 0) return;
  const Text text = FromUtf8(raw);
  std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
  if (length < text.size() && length > 0 && IsHighSurrogate(text[length - 1])) --length;
  std::memcpy(field, text.data(), length * sizeof(char16_t));
  // Writes the terminator and clears the rest of the field, so that no earlier text remains behind
  // a shorter one.
  std::memset(field + length, 0, (capacity - length) * sizeof(char16_t));
}

void ChemistryCode(std::string_view technology, char (&chemistry)[4]) {
  struct Code {
    std::string_view technology;
    char code[4];
  };
  // The kernel's technology names; the codes are those that battery class
  // drivers report for the same chemistries.
  static constexpr Code kCodes[] = {
      {"Li-ion", {'L', 'I', 'O', 'N'}}, {"Li-poly", {'L', 'i', 'P', ' '}}, {"NiMH", {'N', 'i', 'M', 'H'}},
      {"NiCd", {'N', 'i', 'C', 'd'}},   {"LiFe", {'L', 'i', 'F', 'e'}},    {"LiMn", {'L', 'i', 'M', 'n'}},
  };
  std::memset(chemistry, 0, sizeof chemistry);
  const std::string_view name = TrimSysfsValue(technology);
  for (const Code& code : kCodes) {
    if (EqualsAsciiNoCase(name, code.technology)) {
      std::memcpy(chemistry, code.code, sizeof chemistry);
      return;
    }
  }
}

std::int64_t MicroToMilli(std::int64_t micro) {
  // Negating as unsigned gives even the lowest int64_t a magnitude. For -1500 it is 1500, then
  // (1500 + 500) / 1000 = 2, returned as -2.
  const std::uint64_t magnitude = micro < 0 ? 0 - static_cast<std::uint64_t>(micro) : static_cast<std::uint64_t>(micro);
  const auto milli = static_cast<std::int64_t>((magnitude + 500) / 1000);
  return micro < 0 ? -milli : milli;
}

bool MicroProductToMilli(std::int64_t a, std::int64_t b, std::int64_t& milli) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (a < 0 || b < 0) return false;
  // Leaves room for the rounding half besides the product; a zero b must skip the division.
  // 3,000,000 µAh at 11,100,000 µV passes and gives 33,300 mWh.
  if (b != 0 && a > (kMax - 500'000'000) / b) return false;
  // 10^-6 × 10^-6 = 10^-9 × 10^-3
  milli = (a * b + 500'000'000) / 1'000'000'000;
  return true;
}

}  // namespace ohm
