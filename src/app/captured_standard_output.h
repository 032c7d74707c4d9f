// The files of the system, except that the standard output is a buffer in
// memory: a report meant for the terminal is built whole before it is shown.
#pragma once

#include <memory>
#include <string>

#include "platform/forwarding_files.h"

namespace ohm {

class CapturedStandardOutput final : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;

  // What was written to the standard output so far.
  const std::string& Bytes() const { return bytes_; }

  std::unique_ptr<OutputFile> StandardOutput() override;

 private:
  std::string bytes_;
};

}  // namespace ohm
