// Dialog template bytes. Besides crashes it traps when a template that reads
// is not copied with the new font, when the copy does not read back with that
// font and the same items, or when it is written past its capacity.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gui/dialog_template.h"

namespace {

constexpr std::uint8_t kUnwritten = 0xA5;
constexpr std::size_t kGuard = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto facts = ohm::ReadDialogTemplate(bytes);
  const std::size_t capacity = ohm::DialogCopyCapacity(size);
  std::vector<std::uint8_t> out(capacity + kGuard, kUnwritten);
  const ohm::DialogFont font{u"Segoe UI", 9, 400, false};
  const std::size_t written = ohm::ReplaceDialogFont(bytes, font, std::span(out).first(capacity));
  for (std::size_t i = capacity; i < out.size(); ++i) {
    if (out[i] != kUnwritten) std::abort();
  }
  if (!facts) {
    if (written != 0) std::abort();
    return 0;
  }
  if (facts->Size > size || written == 0 || written > capacity) std::abort();
  const auto copy = ohm::ReadDialogTemplate(std::span(out).first(written));
  if (!copy || copy->Face != u"Segoe UI" || copy->Points != 9 || copy->Items != facts->Items ||
      copy->Size != written || (copy->Style & ohm::kDialogFixedSys) != 0) {
    std::abort();
  }
  return 0;
}
