// A second thread for the blocks of a report: it writes one block while the
// next is formed, so that a report costs about as long as its bytes take to
// reach the file, not that plus the time to make them.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/files.h"

namespace ohm {

class BlockWriter {
 public:
  virtual ~BlockWriter() = default;
  // Starts writing the bytes on the thread. The bytes stay the caller's to
  // keep unchanged, and the file to keep open, until Finish.
  virtual void Start(OutputFile& file, const void* bytes, std::size_t count) = 0;
  // Waits for the write started last (at once when none is under way): true
  // when every byte was written, else false with the system's error code of
  // the failed call in `error`.
  virtual bool Finish(int& error) = 0;
};

// Null when the system gives no thread: the caller then writes for itself.
std::unique_ptr<BlockWriter> StartBlockWriter();

}  // namespace ohm
