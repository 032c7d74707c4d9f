/*
 * Moves settings between the program's variables and one section of an in-memory profile, in the
 * direction fixed at construction. Each Sync method either puts its value into the profile or
 * takes it back out with a default, so the same run of calls serves for reading and for saving.
 * Saved values stay in memory until Commit writes them out.
 */
#include "settings/settings_store.h"

#include <memory>
#include <vector>

#include "core/hex_codec.h"
#include "core/text_utils.h"
#include "platform/make_folders.h"
#include "platform/platform.h"

namespace ohm {

namespace {

constexpr TextView kSection = u"General";
constexpr std::size_t kBinaryTextChars = kWorkChars;

}  // namespace

SettingsStore::SettingsStore(Direction direction, TextView path) : direction_(direction) {
  if (Saving()) {
    file_.path = Text(path);
  } else {
    file_ = LoadProfileFile(path);
  }
}

void SettingsStore::SyncInt(TextView key, std::int32_t& value, std::int32_t default_value) {
  if (Saving()) {
    WriteProfileText(file_, kSection, key, DecimalText(value));
  } else {
    value = ReadProfileInt(file_, kSection, key, default_value);
  }
}

void SettingsStore::SyncFlag(TextView key, std::int32_t& value, std::int32_t default_value) {
  SyncInt(key, value, default_value);
  // A 5 or a -3 in the file comes back as 1, and so would a default of that kind. Saving writes
  // the number as it stands.
  if (!Saving() && value != 0) value = 1;
}

bool SettingsStore::SyncBinary(TextView key, std::uint8_t* bytes, std::size_t size) {
  if (Saving()) {
    Text text;
    // When the encoding fails, the key is not written at all.
    return HexEncodeBytes(bytes, size, text) && WriteProfileText(file_, kSection, key, text);
  }
  // Unfilled: the reader writes what it returns, and a short value leaves the
  // rest of the pages untouched.
  const std::unique_ptr<char16_t[]> buffer(new char16_t[kBinaryTextChars]);
  std::size_t length = ReadProfileString(file_, kSection, key, u"", buffer.get(), kBinaryTextChars);
  // A missing key and an empty one look alike here: both leave the bytes untouched and return
  // false.
  if (length == 0) return false;
  std::size_t count = size;
  HexDecodeBytes(TextView(buffer.get(), length), count, bytes);
  return true;
}

void SettingsStore::SyncText(TextView key, Text& value, TextView default_value, std::size_t size) {
  if (Saving()) {
    // The reader strips one enclosing pair of quotes: a text holding a quote gets one.
    if (value.find(u'"') != Text::npos) {
      // Without the extra pair, a text that begins and ends with a quote would come back without
      // them.
      WriteProfileText(file_, kSection, key, u"\"" + value + u"\"");
    } else {
      WriteProfileText(file_, kSection, key, value);
    }
    return;
  }
  // The spare element keeps data() valid even for a size of 0.
  std::vector<char16_t> buffer(size + 1);
  std::size_t length = ReadProfileString(file_, kSection, key, default_value, buffer.data(), size);
  value.assign(buffer.data(), length);
}

SettingsOutcome SettingsStore::Commit() {
  SettingsOutcome outcome;
  if (!Saving()) return outcome;
  outcome.Path = file_.path;
  const std::size_t name = FileNamePart(file_.path);
  // For "cfg/a.cfg" the name starts at 4 and the folder is "cfg". A bare name (0) or a file right
  // under the root (1) gives an empty folder.
  const TextView folder = name > 1 ? TextView(file_.path).substr(0, name - 1) : TextView();
  outcome.Written = MakeFolders(FileSystem(), folder) && SaveProfileFile(file_);
  if (!outcome.Written) {
    outcome.Failed = true;
    // Asked for right after the failure, before another system call can replace the code.
    outcome.Error = FileSystem().LastError();
  }
  return outcome;
}

Text SettingsFilePath() {
  Files& files = FileSystem();
  Text beside = ReplaceExtension(files.ExecutablePath(), u".cfg");
  if (files.Exists(beside)) return beside;
  Text folder = files.UserSettingsFolder();
  if (folder.empty()) return beside;
  AppendPathSeparator(folder);
  folder += kUserSettingsFileName;
  return folder;
}

}  // namespace ohm
