// Typed exchange of the keys of the settings file's one section, in one
// direction per use: read (with defaults) or save.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"
#include "platform/profile_file.h"

namespace ohm {

// How an exchange of the settings file ended. Only a save can write; it may
// also be skipped on purpose (settings disabled, a file that could not be
// read, a run past a fault), which is no failure.
struct SettingsOutcome {
  bool Written = false;
  // A save was tried and did not happen: Path and Error say why.
  bool Failed = false;
  Text Path;
  int Error = 0;  // the system's error code (GetLastError on Windows, errno on Linux)
  explicit operator bool() const { return Written; }
};

class SettingsStore {
 public:
  enum class Direction { Read, Save };

  // Reading loads the file once; saving starts from an empty file, so that
  // keys the program does not write disappear.
  SettingsStore(Direction direction, TextView path);
  virtual ~SettingsStore() = default;
  bool Saving() const { return direction_ == Direction::Save; }

  // Any number but 0 reads as on, which is 1.
  virtual void SyncFlag(TextView key, std::int32_t& value, std::int32_t default_value);
  virtual void SyncInt(TextView key, std::int32_t& value, std::int32_t default_value);
  // Bytes as hexadecimal pairs; reading fills at most size bytes and leaves
  // the others as they were. True when the key held a text.
  virtual bool SyncBinary(TextView key, std::uint8_t* bytes, std::size_t size);
  // A text of at most size - 1 characters.
  virtual void SyncText(TextView key, Text& value, TextView default_value, std::size_t size);

  // Saving: makes the file's folder when it is missing, then writes the
  // whole file at once, replacing the old one.
  SettingsOutcome Commit();
  // Reading: the file exists but could not be read whole (locked, too large,
  // unreadable); it must not be replaced by what the program knows.
  bool Unreadable() const { return !Saving() && !file_.writable; }

 private:
  Direction direction_;
  ProfileFile file_;
};

#ifdef _WIN32
inline constexpr char16_t kUserSettingsFileName[] = u"Ohmbrook.cfg";
#else
inline constexpr char16_t kUserSettingsFileName[] = u"ohmbrook.cfg";
#endif

// The settings file. One beside the program (the executable's path with
// ".cfg" for its extension) makes the program portable: it is read and saved
// there. Otherwise it is kUserSettingsFileName in the user's folder for the
// program's settings, and beside the program after all when the system names
// no such folder.
Text SettingsFilePath();

}  // namespace ohm
