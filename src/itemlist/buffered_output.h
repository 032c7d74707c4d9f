// A report's bytes gathered into blocks of 64 KiB before they reach the file,
// so that a report costs one system call per block rather than one per item.
// A full block goes to the file on a second thread while the next one fills;
// the bytes in the file are the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/block_writer.h"
#include "platform/files.h"

namespace ohm {

class BufferedOutput final : public OutputFile {
 public:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  explicit BufferedOutput(OutputFile& target);
  ~BufferedOutput() override;
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  // False when a block filled up and the target failed to take it or the
  // block before it: that block's bytes are dropped, and the rest of these
  // with them.
  bool Write(const void* bytes, std::size_t count) override;
  std::uint64_t Size() override;
  // Writes what is gathered and waits until the target has it all; drops it
  // whether or not the target took it. False when the target failed to take
  // this or a block handed over before.
  bool Flush();
  // The system's error code of the write that made Write or Flush fail.
  int Error() const { return error_; }

  // For a writer that fills the block in place: the block, and how many of
  // its bytes are taken; Take marks more of them taken. HandOver sends a full
  // block on its way, as Write does, and gives an empty one (see Block).
  char* Block() { return block_; }
  std::size_t Used() const { return used_; }
  void Take(std::size_t count) { used_ += count; }
  bool HandOver();

 private:
  // Waits for the block with the thread; false, with error_ set, when it failed.
  bool WaitForWriter();
  bool WriteHere(const char* bytes, std::size_t count);

  OutputFile& target_;
  std::unique_ptr<char[]> blocks_;  // two: one filling, one on its way
  char* block_;
  std::size_t used_ = 0;
  int error_ = 0;
  // Made at the first full block: a report of one block needs no thread.
  std::unique_ptr<BlockWriter> writer_;
  bool writer_tried_ = false;
};

}  // namespace ohm
