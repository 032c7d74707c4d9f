// Test doubles of the platform services: a clock that stands still, fixed
// number and date conventions, files in memory with failures on demand.
// FakePlatform installs all four for the lifetime of a test.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/platform.h"

namespace ohm {

class FakeClock final : public Clock {
 public:
  std::uint32_t tick = 0;
  FileTime now{};
  // Added by UtcToLocal, in 100-nanosecond units (may be negative).
  std::int64_t local_offset = 0;
  bool local_fails = false;

  void SetNow(std::uint64_t value) { now = FileTime::FromValue(value); }

  std::uint32_t TickCount() override { return tick; }
  FileTime SystemTimeNow() override { return now; }
  bool UtcToLocal(FileTime utc, FileTime& local) override;
};

// Digit grouping with a settable separator and group size (0: no grouping);
// dates as yyyy-MM-dd and times as HH:mm:ss.
class FakeLocale final : public Locale {
 public:
  Text thousands_separator = u",";
  int grouping = 3;

  Text GroupDigits(TextView digits) override;
  Text ShortDate(const SystemTime& time) override;
  Text TimeOfDay(const SystemTime& time) override;
};

class FakeFiles final : public Files {
 public:
  // Path to contents; output files write straight into it.
  std::map<Text, std::string> files;
  // Folders for Exists; a folder need not hold files.
  std::set<Text> folders;
  std::string standard_output;
  bool has_standard_output = true;
  Text temp_folder = u"/fake/tmp/";
  Text executable_path = u"/fake/bin/ohmbrook";
  // Empty: the user has no folder for settings, which stay beside the program.
  Text user_settings_folder;
  // Calls of ReadFile, for tests of what must be read only once.
  int read_count = 0;
  // Texts for ErrorMessage; other codes have none.
  std::map<int, Text> error_messages;
  int last_error = 0;

  // The path cannot be created or opened for writing or appending (nor made as a folder).
  void FailCreate(TextView path, int error) { failures_[Text(path)].create = error; }
  // Writes to the path fail once it holds `after_bytes` bytes; the bytes that fit are kept.
  void FailWrites(TextView path, int error, std::size_t after_bytes = 0) {
    Failure& f = failures_[Text(path)];
    f.write = error;
    f.write_limit = after_bytes;
  }
  // ReplaceFileContents on the path fails and keeps the old contents.
  void FailReplace(TextView path, int error) { failures_[Text(path)].replace = error; }
  void ClearFailures() { failures_.clear(); }

  // The contents of the path, empty when it does not exist.
  std::string Contents(TextView path) const;
  // Used by the output files.
  bool WriteTo(const Text& path, const void* bytes, std::size_t count);

  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override;
  std::unique_ptr<OutputFile> OpenForAppend(TextView path) override;
  std::unique_ptr<OutputFile> StandardOutput() override;
  bool ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) override;
  bool ReplaceFileContents(TextView path, const std::string& bytes) override;
  bool RemoveFile(TextView path) override;
  bool Exists(TextView path) override;
  Text TempFolder() override { return temp_folder; }
  Text ExecutablePath() override { return executable_path; }
  Text UserSettingsFolder() override { return user_settings_folder; }
  Text user_state_folder;
  Text UserStateFolder() override { return user_state_folder; }
  Text state_folder_override;
  Text StateFolderOverride() override { return state_folder_override; }
  // Reads the contents as they are and appends through WriteTo, so that
  // FailCreate and FailWrites hold for it too.
  std::unique_ptr<LockedFile> OpenLocked(TextView path) override;
  // Into `folders`, when the parent is there (or the path has none).
  bool CreateFolder(TextView path) override;
  int LastError() override { return last_error; }
  Text ErrorMessage(int code) override;

  // The error code for a missing file, the same number on both systems.
  static constexpr int kNotFound = 2;

 private:
  struct Failure {
    int create = 0;
    int write = 0;
    std::size_t write_limit = 0;
    int replace = 0;
  };
  const Failure* FailureOf(const Text& path) const;
  std::unique_ptr<OutputFile> Open(TextView path, bool truncate);

  std::map<Text, Failure> failures_;
};

// Latin-1 or UTF-8; Latin-1 turns what it cannot hold into '?', as a code page does.
class FakeAnsi final : public AnsiCodec {
 public:
  enum class Kind { Utf8, Latin1 };
  Kind kind = Kind::Latin1;

  std::string Encode(TextView text) override;
  Text Decode(std::string_view bytes) override;
};

// All four fakes, in force while the object lives.
struct FakePlatform {
  FakeClock clock;
  FakeLocale locale;
  FakeFiles files;
  FakeAnsi ansi;
  ScopedPlatform scope{Platform{&clock, &locale, &files, &ansi}};
};

}  // namespace ohm
