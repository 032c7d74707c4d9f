#include "itemlist/buffered_output.h"

#include <cstring>

#include "platform/platform.h"

namespace ohm {

BufferedOutput::BufferedOutput(OutputFile& target)
    : target_(target), blocks_(new char[2 * kBlockBytes]), block_(blocks_.get()) {}

// The thread must be done with its block before the blocks go.
BufferedOutput::~BufferedOutput() { WaitForWriter(); }

// Every block but the last goes out full, so that the file grows in whole
// 64 KiB steps.
bool BufferedOutput::Write(const void* bytes, std::size_t count) {
  const char* from = static_cast<const char*>(bytes);
  while (count > 0) {
    const std::size_t n = count < kBlockBytes - used_ ? count : kBlockBytes - used_;
    std::memcpy(block_ + used_, from, n);
    used_ += n;
    from += n;
    count -= n;
    if (used_ == kBlockBytes && !HandOver()) return false;
  }
  return true;
}

std::uint64_t BufferedOutput::Size() {
  if (!WaitForWriter()) used_ = 0;  // as if the failed block had been flushed
  return target_.Size() + used_;
}

bool BufferedOutput::WaitForWriter() {
  if (!writer_) return true;
  int error = 0;
  if (writer_->Finish(error)) return true;
  error_ = error;
  return false;
}

bool BufferedOutput::WriteHere(const char* bytes, std::size_t count) {
  if (target_.Write(bytes, count)) return true;
  error_ = FileSystem().LastError();
  return false;
}

bool BufferedOutput::HandOver() {
  if (used_ == 0) return WaitForWriter();
  const std::size_t count = used_;
  used_ = 0;
  // A block after a failed one is dropped: the report ends at the failure.
  if (!WaitForWriter()) return false;
  if (!writer_ && !writer_tried_) {
    writer_tried_ = true;
    writer_ = StartBlockWriter();
  }
  if (!writer_) return WriteHere(block_, count);
  writer_->Start(target_, block_, count);
  block_ = block_ == blocks_.get() ? blocks_.get() + kBlockBytes : blocks_.get();
  return true;
}

bool BufferedOutput::Flush() {
  const std::size_t count = used_;
  used_ = 0;
  if (!WaitForWriter()) return false;
  return count == 0 || WriteHere(block_, count);
}

}  // namespace ohm
