/*
 * Both ways to open an output lead to the same buffer, and the path is ignored.
 */
#include "app/captured_report.h"

#include "platform/memory_output.h"

namespace ohm {

std::unique_ptr<OutputFile> CapturedReport::StandardOutput() { return std::make_unique<MemoryOutput>(bytes_); }
std::unique_ptr<OutputFile> CapturedReport::CreateForWrite(TextView) { return std::make_unique<MemoryOutput>(bytes_); }

}  // namespace ohm
