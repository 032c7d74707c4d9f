// Files through the POSIX calls; paths go to the system as UTF-8.
#pragma once

#include "platform/files.h"

namespace ohm {

// Has no data members: the last error is kept per thread and shared by all instances. Ask
// LastError on the thread where the call failed, before another call there fails. A code by itself
// proves nothing; it has meaning only after a false or null result.
class PosixFiles final : public Files {
 public:
  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override;
  std::unique_ptr<OutputFile> OpenForAppend(TextView path) override;
  std::unique_ptr<OutputFile> StandardOutput() override;
  bool ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) override;
  bool ReplaceFileContents(TextView path, const std::string& bytes) override;
  bool RemoveFile(TextView path) override;
  bool Exists(TextView path) override;
  Text TempFolder() override;
  Text ExecutablePath() override;
  Text UserSettingsFolder() override;
  Text UserStateFolder() override;
  Text StateFolderOverride() override;
  std::unique_ptr<LockedFile> OpenLocked(TextView path) override;
  bool CreateFolder(TextView path) override;
  int LastError() override;
  Text ErrorMessage(int code) override;
};

}  // namespace ohm
