#include "itemlist/buffered_output.h"

#include <cstring>

namespace ohm {

BufferedOutput::BufferedOutput(OutputFile& target) : target_(target), block_(new char[kBlockBytes]) {}

// Every block but the last goes out full, so that the file grows in whole
// 64 KiB steps.
bool BufferedOutput::Write(const void* bytes, std::size_t count) {
  const char* from = static_cast<const char*>(bytes);
  while (count > 0) {
    const std::size_t n = count < kBlockBytes - used_ ? count : kBlockBytes - used_;
    std::memcpy(block_.get() + used_, from, n);
    used_ += n;
    from += n;
    count -= n;
    if (used_ == kBlockBytes && !Flush()) return false;
  }
  return true;
}

std::uint64_t BufferedOutput::Size() { return target_.Size() + used_; }

bool BufferedOutput::Flush() {
  if (used_ == 0) return true;
  const std::size_t count = used_;
  used_ = 0;
  return target_.Write(block_.get(), count);
}

}  // namespace ohm
