// The input is the content of a profile file: read its keys, replace one, add
// one, save and load again. Besides crashes, hangs and stray reads, it traps
// when a written value does not read back or an untouched key changes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/profile_file.h"

namespace {

using ohm::Text;
using ohm::TextView;

constexpr TextView kPath = u"fuzz.ini";

// One file held in memory.
class MemoryFiles : public ohm::Files {
 public:
  std::string content;
  bool present = false;

  std::unique_ptr<ohm::OutputFile> CreateForWrite(TextView) override { return nullptr; }
  std::unique_ptr<ohm::OutputFile> OpenForAppend(TextView) override { return nullptr; }
  std::unique_ptr<ohm::OutputFile> StandardOutput() override { return nullptr; }
  bool ReadFile(TextView, std::string& bytes, std::size_t max_bytes) override {
    if (!present) return false;
    bytes = content.substr(0, max_bytes);
    return true;
  }
  bool ReplaceFileContents(TextView, const std::string& bytes) override {
    content = bytes;
    present = true;
    return true;
  }
  bool RemoveFile(TextView) override { return false; }
  bool Exists(TextView) override { return present; }
  Text TempFolder() override { return u"/tmp/"; }
  Text ExecutablePath() override { return u"/fuzz"; }
  int LastError() override { return 0; }
  Text ErrorMessage(int) override { return {}; }
};

// Latin-1: every byte string decodes, and encodes back to the same bytes.
class Latin1Codec : public ohm::AnsiCodec {
 public:
  std::string Encode(TextView text) override {
    std::string bytes;
    for (char16_t c : text) bytes += c <= 0xFF ? static_cast<char>(c) : '?';
    return bytes;
  }
  Text Decode(std::string_view bytes) override {
    Text text;
    for (char b : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(b));
    return text;
  }
};

struct Key {
  Text section, name, value;
};

Text Value(const ohm::ProfileFile& file, TextView section, TextView name) {
  static char16_t buffer[ohm::kWorkChars];
  const std::size_t n =
      ohm::ReadProfileString(file, section, name, u"\x1F", buffer, ohm::kWorkChars);
  return Text(buffer, n);
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFiles files;
  static Latin1Codec ansi;
  ohm::ScopedPlatform platform(ohm::Platform{nullptr, nullptr, &files, &ansi});
  files.content.assign(reinterpret_cast<const char*>(data), size);
  files.present = true;

  ohm::ProfileFile file = ohm::LoadProfileFile(kPath);
  ohm::ReadProfileInt(file, u"general", u"rtl", 0);

  // The first keys of the file, with the values they read as now.
  std::vector<Key> keys;
  TextView section;
  const TextView text = file.document.text;
  for (const ohm::IniEntry& entry : file.document.entries) {
    const TextView name = text.substr(entry.name_start, entry.name_length);
    if (entry.is_section) {
      section = name;
    } else if (keys.size() < 8) {
      keys.push_back({Text(section), Text(name), {}});
    }
  }
  for (Key& key : keys) {
    key.value = Value(file, key.section, key.name);
    ohm::ReadProfileInt(file, key.section, key.name, -1);
  }

  // Replace the first key's value and add a key to "general".
  std::vector<Key> written;
  if (!keys.empty()) written.push_back({keys[0].section, keys[0].name, u" \"padded\" "});
  written.push_back({u"general", u"Version", u"1.0 \u2713"});
  for (Key& w : written) {
    if (!ohm::WriteProfileText(file, w.section, w.name, w.value)) w.value = u"\x1F";
  }
  Check(ohm::SaveProfileFile(file));

  const ohm::ProfileFile reloaded = ohm::LoadProfileFile(kPath);
  const auto same = [](const Key& a, const Key& b) {
    return ohm::EqualsNoCase(a.section, b.section) && ohm::EqualsNoCase(a.name, b.name);
  };
  // The last write of a key counts.
  const Key& last = written.back();
  Check(last.value == u"\x1F" || Value(reloaded, last.section, last.name) == last.value);
  if (written.size() == 2 && !same(written[0], last) && written[0].value != u"\x1F") {
    Check(Value(reloaded, written[0].section, written[0].name) == written[0].value);
  }
  for (const Key& key : keys) {
    bool touched = false;
    for (const Key& w : written) touched = touched || same(w, key);
    if (!touched) Check(Value(reloaded, key.section, key.name) == key.value);
  }
  return 0;
}
