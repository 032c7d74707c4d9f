// The files of the system, except that a report (to a file or to the
// standard output) is built in memory: the Linux tool turns it into Linux
// text before it writes it where it was meant to go.
#pragma once

#include <memory>
#include <string>

#include "platform/forwarding_files.h"

namespace ohm {

class CapturedReport final : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;

  // What the report wrote so far.
  const std::string& Bytes() const { return bytes_; }

  std::unique_ptr<OutputFile> StandardOutput() override;
  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override;

 private:
  std::string bytes_;
};

}  // namespace ohm
