/*
 * Replaces only the standard output, with a stream-kind memory buffer that Bytes returns.
 */
#include "app/captured_standard_output.h"

#include "platform/memory_output.h"

namespace ohm {

std::unique_ptr<OutputFile> CapturedStandardOutput::StandardOutput() {
  return std::make_unique<MemoryOutput>(bytes_, MemoryOutput::Kind::kStream);
}

}  // namespace ohm
