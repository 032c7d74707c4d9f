// Files that hand every call on to other Files: a wrapper that changes one
// road (the standard output, the file "-") overrides only that one.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace ohm {

// Holds a plain reference and owns nothing, so the wrapped object must outlive the wrapper. An
// override in a derived class changes only the calls that come in through the wrapper. The wrapped
// object still uses its own methods when one of them needs another.
class ForwardingFiles : public Files {
 public:
  explicit ForwardingFiles(Files& files) : files_(files) {}

  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override { return files_.CreateForWrite(path); }
  std::unique_ptr<OutputFile> OpenForAppend(TextView path) override { return files_.OpenForAppend(path); }
  std::unique_ptr<OutputFile> StandardOutput() override { return files_.StandardOutput(); }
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
  Text UserStateFolder() override { return files_.UserStateFolder(); }
  Text StateFolderOverride() override { return files_.StateFolderOverride(); }
  std::unique_ptr<LockedFile> OpenLocked(TextView path) override { return files_.OpenLocked(path); }
  bool CreateFolder(TextView path) override { return files_.CreateFolder(path); }
  // Errors are kept by the wrapped object. An override that fails without calling it leaves this
  // code as it was, so such a class must override LastError too if callers are to learn the
  // reason.
  int LastError() override { return files_.LastError(); }
  Text ErrorMessage(int code) override { return files_.ErrorMessage(code); }

 protected:
  // Lets an override pass on the cases it does not handle itself.
  Files& Inner() { return files_; }

 private:
  Files& files_;
};

}  // namespace ohm
