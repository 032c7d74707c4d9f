// The files of the system, except that the file "-" is the standard output:
// a log appended to "-" goes down a pipe, and is never read back.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace ohm {

class DashStandardOutput final : public Files {
 public:
  explicit DashStandardOutput(Files& files) : files_(files) {}

  std::unique_ptr<OutputFile> StandardOutput() override { return files_.StandardOutput(); }
  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override {
    return IsDash(path) ? files_.StandardOutput() : files_.CreateForWrite(path);
  }
  std::unique_ptr<OutputFile> OpenForAppend(TextView path) override {
    return IsDash(path) ? files_.StandardOutput() : files_.OpenForAppend(path);
  }
  // The standard output holds nothing to read: a new file, as far as a reader knows.
  bool ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) override {
    if (!IsDash(path)) return files_.ReadFile(path, bytes, max_bytes);
    bytes.clear();
    return true;
  }
  bool ReplaceFileContents(TextView path, const std::string& bytes) override {
    return files_.ReplaceFileContents(path, bytes);
  }
  bool RemoveFile(TextView path) override { return files_.RemoveFile(path); }
  bool Exists(TextView path) override { return IsDash(path) || files_.Exists(path); }
  Text TempFolder() override { return files_.TempFolder(); }
  Text ExecutablePath() override { return files_.ExecutablePath(); }
  Text UserSettingsFolder() override { return files_.UserSettingsFolder(); }
  bool CreateFolder(TextView path) override { return files_.CreateFolder(path); }
  int LastError() override { return files_.LastError(); }
  Text ErrorMessage(int code) override { return files_.ErrorMessage(code); }

 private:
  static bool IsDash(TextView path) { return path == u"-"; }
  Files& files_;
};

}  // namespace ohm
