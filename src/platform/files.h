// Files and standard output. Failures are reported through results and the
// system's error code (GetLastError on Windows, errno on Linux).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/text.h"

namespace ohm {

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // True only when every byte was written.
  virtual bool Write(const void* bytes, std::size_t count) = 0;
  // Current size of the file in bytes; 0 for a stream.
  virtual std::uint64_t Size() = 0;
};

// A file held by this process alone among the program's processes (the
// others wait) from opening until it is destroyed, for a read, a decision
// and an append that no other writer gets between.
class LockedFile {
 public:
  virtual ~LockedFile() = default;
  // The whole file from its start, at most max_bytes.
  virtual bool ReadAll(std::string& bytes, std::size_t max_bytes) = 0;
  // Its last max_bytes, or all of it when it is no longer; `whole` says which.
  virtual bool ReadTail(std::string& bytes, std::size_t max_bytes, bool& whole) = 0;
  // One write at the end of the file; true only when every byte was written.
  virtual bool Append(const void* bytes, std::size_t count) = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // Creates or replaces the file; null on failure (see LastError).
  virtual std::unique_ptr<OutputFile> CreateForWrite(TextView path) = 0;
  // Opens or creates the file for appending, sharing read and write with others.
  virtual std::unique_ptr<OutputFile> OpenForAppend(TextView path) = 0;
  // The process's standard output; null when the process has none.
  virtual std::unique_ptr<OutputFile> StandardOutput() = 0;
  // Reads at most max_bytes of the file; false when it cannot be opened or read.
  virtual bool ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) = 0;
  // Writes the bytes to a temporary file in the same folder and renames it over
  // the path, so that readers see either the old or the new file, never half of one.
  virtual bool ReplaceFileContents(TextView path, const std::string& bytes) = 0;
  virtual bool RemoveFile(TextView path) = 0;
  // A folder counts too.
  virtual bool Exists(TextView path) = 0;
  // The temporary folder, ending with the path separator.
  virtual Text TempFolder() = 0;
  virtual Text ExecutablePath() = 0;
  // This user's folder for the program's settings, without a trailing
  // separator; it need not exist yet. Windows: %APPDATA%\Ohmbrook (in a
  // test-hook build OHMBROOK_STATE_DIR when set); Linux: ohmbrook in
  // $XDG_CONFIG_HOME or ~/.config. Empty when the system names none, and in
  // services that do not say (test doubles): their settings stay beside the
  // program.
  virtual Text UserSettingsFolder() { return Text(); }
  // This user's folder for what the program keeps of its own (the battery
  // history), without a trailing separator; it need not exist yet.
  // Windows: %LOCALAPPDATA%\Ohmbrook; Linux: ohmbrook in $XDG_STATE_HOME or
  // ~/.local/state. Empty when the system names none.
  virtual Text UserStateFolder() { return Text(); }
  // OHMBROOK_STATE_DIR, which puts that state elsewhere; empty when not set.
  virtual Text StateFolderOverride() { return Text(); }
  // Opens or creates the file for reading and appending, locked as
  // LockedFile says; null on failure (see LastError).
  virtual std::unique_ptr<LockedFile> OpenLocked(TextView /*path*/) { return nullptr; }
  // Makes one folder whose parent exists; true when it exists afterwards.
  virtual bool CreateFolder(TextView /*path*/) { return false; }
  // The error code of the last failed call on this thread.
  virtual int LastError() = 0;
  // The system's message for an error code; empty when it has none.
  virtual Text ErrorMessage(int code) = 0;
};

}  // namespace ohm
