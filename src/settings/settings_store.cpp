#include "settings/settings_store.h"

#include <memory>
#include <vector>

#include "core/hex_codec.h"
#include "core/text_utils.h"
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
  if (!Saving() && value != 0) value = 1;
}

bool SettingsStore::SyncBinary(TextView key, std::uint8_t* bytes, std::size_t size) {
  if (Saving()) {
    Text text;
    return HexEncodeBytes(bytes, size, text) && WriteProfileText(file_, kSection, key, text);
  }
  // Unfilled: the reader writes what it returns, and a short value leaves the
  // rest of the pages untouched.
  const std::unique_ptr<char16_t[]> buffer(new char16_t[kBinaryTextChars]);
  std::size_t length = ReadProfileString(file_, kSection, key, u"", buffer.get(), kBinaryTextChars);
  if (length == 0) return false;
  std::size_t count = size;
  HexDecodeBytes(TextView(buffer.get(), length), count, bytes);
  return true;
}

void SettingsStore::SyncText(TextView key, Text& value, TextView default_value, std::size_t size) {
  if (Saving()) {
    // The reader strips one enclosing pair of quotes: a text holding a quote gets one.
    if (value.find(u'"') != Text::npos) {
      WriteProfileText(file_, kSection, key, u"\"" + value + u"\"");
    } else {
      WriteProfileText(file_, kSection, key, value);
    }
    return;
  }
  std::vector<char16_t> buffer(size + 1);
  std::size_t length = ReadProfileString(file_, kSection, key, default_value, buffer.data(), size);
  value.assign(buffer.data(), length);
}

bool SettingsStore::Commit() { return Saving() && SaveProfileFile(file_); }

Text SettingsFilePath() { return ReplaceExtension(FileSystem().ExecutablePath(), u".cfg"); }

}  // namespace ohm
