// The files of the system, except that the file "-" is the standard output:
// a log appended to "-" goes down a pipe, and is never read back.
#pragma once

#include <memory>
#include <string>

#include "platform/forwarding_files.h"

namespace ohm {

class DashStandardOutput final : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;

  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override {
    return IsDash(path) ? Inner().StandardOutput() : Inner().CreateForWrite(path);
  }
  std::unique_ptr<OutputFile> OpenForAppend(TextView path) override {
    return IsDash(path) ? Inner().StandardOutput() : Inner().OpenForAppend(path);
  }
  // The standard output holds nothing to read: a new file, as far as a reader knows.
  bool ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) override {
    if (!IsDash(path)) return Inner().ReadFile(path, bytes, max_bytes);
    bytes.clear();
    return true;
  }
  bool Exists(TextView path) override { return IsDash(path) || Inner().Exists(path); }

 private:
  static bool IsDash(TextView path) { return path == u"-"; }
};

}  // namespace ohm
