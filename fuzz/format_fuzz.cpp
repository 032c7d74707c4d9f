// The input is a UTF-16 format; its first code unit also picks the capacity
// of the bounded write. The arguments are fixed and cover every type. Traps
// when the bounded write passes its capacity, is not terminated, or is not a
// prefix of the unbounded result, and when a format differs from itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "core/format.h"

namespace {

constexpr std::size_t kGuard = 16;
constexpr char16_t kUnwritten = 0xA5A5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ohm::Text format(size / 2, u'\0');
  if (!format.empty()) std::memcpy(format.data(), data, format.size() * 2);

  const ohm::Text owned = u"owned \U0001F50B text";
  const ohm::FormatArg args[] = {
      -42, 42u, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max(),
      -1.5, std::numeric_limits<double>::quiet_NaN(), 1e308, u"text", owned,
      static_cast<const char16_t*>(nullptr), static_cast<std::int8_t>(-1)};

  ohm::Text full;
  ohm::VAppendFormat(full, format, args);

  const std::size_t capacity = format.empty() ? 0 : format[0] % 300;
  std::vector<char16_t> buffer(capacity + kGuard, kUnwritten);
  const std::size_t n = ohm::VFormatInto(buffer.data(), capacity, format, args);
  for (std::size_t i = capacity; i < buffer.size(); ++i) {
    if (buffer[i] != kUnwritten) std::abort();
  }
  if (capacity == 0) {
    if (n != 0) std::abort();
  } else {
    if (n >= capacity || buffer[n] != 0) std::abort();
    // The bounded text is the start of the full one, short by at most a split pair.
    if (n > full.size() || ohm::TextView(full).substr(0, n) != ohm::TextView(buffer.data(), n)) std::abort();
    const std::size_t expected = full.size() < capacity - 1 ? full.size() : capacity - 1;
    if (n + 1 < expected) std::abort();
  }

  if (!ohm::SameConversions(format, format)) std::abort();
  return 0;
}
