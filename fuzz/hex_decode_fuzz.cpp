// The first two bytes give the caller's count (0 to 4,095), the rest is UTF-16
// text. Besides crashes it traps when a byte past the count is written, when
// the reported count grows, and when encoding the result does not read back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/hex_codec.h"

namespace {

constexpr std::size_t kGuard = 64;
constexpr std::uint8_t kUnwritten = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t count_in = (data[0] | (data[1] << 8)) & 0x0FFF;
  ohm::Text text((size - 2) / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data + 2, text.size() * 2);

  std::vector<std::uint8_t> bytes(count_in + kGuard, kUnwritten);
  std::size_t count = count_in;
  const bool ok = ohm::HexDecodeBytes(text, count, bytes.data());
  for (std::size_t i = count_in; i < bytes.size(); ++i) {
    if (bytes[i] != kUnwritten) std::abort();
  }
  if (!ok) {
    if (count != count_in) std::abort();
    return 0;
  }
  if (count == 0 || count > count_in) std::abort();

  ohm::Text encoded;
  if (!ohm::HexEncodeBytes(bytes.data(), count, encoded)) std::abort();
  if (encoded.size() > ohm::kHexTextChars) std::abort();
  std::vector<std::uint8_t> again(count, 0);
  std::size_t count_again = count;
  if (!ohm::HexDecodeBytes(encoded, count_again, again.data())) std::abort();
  const std::size_t kept = count < ohm::kHexMaxBytes ? count : ohm::kHexMaxBytes;
  if (count_again != kept || std::memcmp(again.data(), bytes.data(), kept) != 0) std::abort();
  return 0;
}
