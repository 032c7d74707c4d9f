// The files of the system, except that a report (to a file or to the
// standard output) is built in memory: the Linux tool turns it into Linux
// text before it writes it where it was meant to go.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace ohm {

class CapturedReport final : public Files {
 public:
  explicit CapturedReport(Files& files) : files_(files) {}

  // What the report wrote so far.
  const std::string& Bytes() const { return bytes_; }

  std::unique_ptr<OutputFile> StandardOutput() override;
  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override;
  std::unique_ptr<OutputFile> OpenForAppend(TextView path) override { return files_.OpenForAppend(path); }
  bool ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) override {
    return files_.ReadFile(path, bytes, max_bytes);
  }
  bool ReplaceFileContents(TextView path, const std::string& bytes) override {
    return files_.ReplaceFileContents(path, bytes);
  }
  bool RemoveFile(TextView path) override { return files_.RemoveFile(path); }
  bool Exists(TextView path) override { return files_.Exists(path); }
  Text TempFolder() override { return files_.TempFolder(); }
  Text ExecutablePath() override { return files_.ExecutablePath(); }
  Text UserSettingsFolder() override { return files_.UserSettingsFolder(); }
  bool CreateFolder(TextView path) override { return files_.CreateFolder(path); }
  int LastError() override { return files_.LastError(); }
  Text ErrorMessage(int code) override { return files_.ErrorMessage(code); }

 private:
  Files& files_;
  std::string bytes_;
};

}  // namespace ohm
