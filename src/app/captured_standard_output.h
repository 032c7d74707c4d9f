// The files of the system, except that the standard output is a buffer in
// memory: a report meant for the terminal is built whole before it is shown.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace ohm {

class CapturedStandardOutput final : public Files {
 public:
  explicit CapturedStandardOutput(Files& files) : files_(files) {}

  // What was written to the standard output so far.
  const std::string& Bytes() const { return bytes_; }

  std::unique_ptr<OutputFile> StandardOutput() override;
  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override { return files_.CreateForWrite(path); }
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
