// A report's bytes gathered into blocks of 64 KiB before they reach the file,
// so that a report costs one system call per block rather than one per item.
// The bytes in the file are the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/files.h"

namespace ohm {

class BufferedOutput final : public OutputFile {
 public:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  explicit BufferedOutput(OutputFile& target);
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  // False when a block filled up and the target failed to take it: the
  // block's bytes are dropped, and the rest of these with them.
  bool Write(const void* bytes, std::size_t count) override;
  std::uint64_t Size() override;
  // Writes what is gathered, and drops it whether or not the target took it.
  bool Flush();

  // For a writer that fills the block in place: the block, and how many of
  // its bytes are taken; Take marks more of them taken.
  char* Block() { return block_.get(); }
  std::size_t Used() const { return used_; }
  void Take(std::size_t count) { used_ += count; }

 private:
  OutputFile& target_;
  std::unique_ptr<char[]> block_;
  std::size_t used_ = 0;
};

}  // namespace ohm
