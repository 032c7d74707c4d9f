#include "platform/fake/fake_platform.h"
#include <utility>

namespace ohm {

namespace {

// Fills up with zeros on the left but never cuts: at width 2, 7 gives 07 and 123 stays 123.
void AppendPadded(Text& out, unsigned value, std::size_t width) {
  Text digits = UnsignedText(value);
  if (digits.size() < width) out.append(width - digits.size(), u'0');
  out += digits;
}

class FakeOutputFile final : public OutputFile {
 public:
  FakeOutputFile(FakeFiles& files, Text path) : files_(files), path_(std::move(path)) {}
  bool Write(const void* bytes, std::size_t count) override { return files_.WriteTo(path_, bytes, count); }
  // The size of everything stored under the path, including what was there before an append.
  std::uint64_t Size() override { return files_.Contents(path_).size(); }

 private:
  FakeFiles& files_;
  Text path_;
};

class FakeStandardOutput final : public OutputFile {
 public:
  explicit FakeStandardOutput(std::string& sink) : sink_(sink) {}
  bool Write(const void* bytes, std::size_t count) override {
    sink_.append(static_cast<const char*>(bytes), count);
    return true;
  }
  // Stays 0 whatever has been written to the sink.
  std::uint64_t Size() override { return 0; }

 private:
  std::string& sink_;
};

}  // namespace

bool FakeClock::UtcToLocal(FileTime utc, FileTime& local) {
  // Added as signed numbers, so that a negative offset can take the sum below zero. Such a time is
  // refused, and local keeps its old value.
  const auto shifted = static_cast<std::int64_t>(utc.Value()) + local_offset;
  if (local_fails || shifted < 0) return false;
  local = FileTime::FromValue(static_cast<std::uint64_t>(shifted));
  return true;
}

// Accepts digits with an optional minus in front; for anything else, including a lone minus, the
// result is empty.
Text FakeLocale::GroupDigits(TextView digits) {
  const bool negative = !digits.empty() && digits.front() == u'-';
  const TextView plain = negative ? digits.substr(1) : digits;
  if (plain.empty()) return Text();
  for (char16_t c : plain) {
    if (c < u'0' || c > u'9') return Text();
  }
  Text out = negative ? Text(u"-") : Text();
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const std::size_t left = plain.size() - i;
    // Separators are placed by the digits still to come: with groups of 3, 1234567 gets one where
    // 6 are left and one where 3 are left. The test of i keeps 123456 from starting with one, and
    // a grouping of 0 turns them off.
    if (i != 0 && grouping > 0 && left % static_cast<std::size_t>(grouping) == 0) out += thousands_separator;
    out += plain[i];
  }
  return out;
}

Text FakeLocale::ShortDate(const SystemTime& time) {
  Text out;
  AppendPadded(out, time.Year, 4);
  out += u'-';
  AppendPadded(out, time.Month, 2);
  out += u'-';
  AppendPadded(out, time.Day, 2);
  return out;
}

Text FakeLocale::TimeOfDay(const SystemTime& time) {
  Text out;
  AppendPadded(out, time.Hour, 2);
  out += u':';
  AppendPadded(out, time.Minute, 2);
  out += u':';
  AppendPadded(out, time.Second, 2);
  return out;
}

// Uses find, so that asking for a missing file gives an empty string without adding an entry.
std::string FakeFiles::Contents(TextView path) const {
  const auto it = files.find(Text(path));
  return it == files.end() ? std::string() : it->second;
}

const FakeFiles::Failure* FakeFiles::FailureOf(const Text& path) const {
  const auto it = failures_.find(path);
  return it == failures_.end() ? nullptr : &it->second;
}

bool FakeFiles::WriteTo(const Text& path, const void* bytes, std::size_t count) {
  // Creates the entry when the path has none, even if the write then fails.
  std::string& contents = files[path];
  const Failure* failure = FailureOf(path);
  // The limit is for the whole file, not for one write. With 8 bytes stored, a limit of 10 and 5
  // more to write, 2 bytes are still added before the call fails, like a disk that fills up.
  if (failure != nullptr && failure->write != 0 && contents.size() + count > failure->write_limit) {
    // Also keeps the unsigned subtraction from wrapping when the contents are already past the
    // limit.
    if (contents.size() < failure->write_limit) {
      contents.append(static_cast<const char*>(bytes), failure->write_limit - contents.size());
    }
    last_error = failure->write;
    return false;
  }
  contents.append(static_cast<const char*>(bytes), count);
  return true;
}

std::unique_ptr<OutputFile> FakeFiles::Open(TextView path, bool truncate) {
  Text key(path);
  // Checked before the map is touched, so a failed open neither creates nor empties the file.
  const Failure* failure = FailureOf(key);
  if (failure != nullptr && failure->create != 0) {
    last_error = failure->create;
    return nullptr;
  }
  // The file exists from here on, before the first write, for appending as well.
  std::string& contents = files[key];
  if (truncate) contents.clear();
  return std::make_unique<FakeOutputFile>(*this, std::move(key));
}

namespace {
class FakeLockedFile final : public LockedFile {
 public:
  FakeLockedFile(FakeFiles& files, Text path) : files_(files), path_(std::move(path)) {}
  bool ReadAll(std::string& bytes, std::size_t max_bytes) override {
    ++files_.read_count;
    bytes.assign(files_.files[path_], 0, max_bytes);
    return true;
  }
  bool ReadTail(std::string& bytes, std::size_t max_bytes, bool& whole) override {
    ++files_.read_count;
    const std::string& all = files_.files[path_];
    whole = all.size() <= max_bytes;
    bytes.assign(all, whole ? 0 : all.size() - max_bytes, max_bytes);
    return true;
  }
  bool Append(const void* bytes, std::size_t count) override { return files_.WriteTo(path_, bytes, count); }

 private:
  FakeFiles& files_;
  Text path_;
};
}  // namespace

std::unique_ptr<LockedFile> FakeFiles::OpenLocked(TextView path) {
  if (Open(path, false) == nullptr) return nullptr;
  return std::make_unique<FakeLockedFile>(*this, Text(path));
}

std::unique_ptr<OutputFile> FakeFiles::CreateForWrite(TextView path) { return Open(path, true); }

std::unique_ptr<OutputFile> FakeFiles::OpenForAppend(TextView path) { return Open(path, false); }

std::unique_ptr<OutputFile> FakeFiles::StandardOutput() {
  if (!has_standard_output) {
    last_error = 6;  // an invalid handle on Windows
    return nullptr;
  }
  return std::make_unique<FakeStandardOutput>(standard_output);
}

bool FakeFiles::ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) {
  // Counts attempts, so reads of missing files are included.
  ++read_count;
  bytes.clear();
  const auto it = files.find(Text(path));
  if (it == files.end()) {
    last_error = kNotFound;
    return false;
  }
  // A file longer than max_bytes is cut to its first max_bytes bytes, and the call still succeeds.
  bytes.assign(it->second, 0, max_bytes);
  return true;
}

bool FakeFiles::ReplaceFileContents(TextView path, const std::string& bytes) {
  const Text key(path);
  // A replacement set to fail leaves the old contents whole.
  const Failure* failure = FailureOf(key);
  if (failure != nullptr && failure->replace != 0) {
    last_error = failure->replace;
    return false;
  }
  files[key] = bytes;
  return true;
}

// Looks at files alone: a path that is just a folder counts as not found.
bool FakeFiles::RemoveFile(TextView path) {
  if (files.erase(Text(path)) == 0) {
    last_error = kNotFound;
    return false;
  }
  return true;
}

// Needs an exact entry: a file stored as "a/b" does not make "a" exist.
bool FakeFiles::Exists(TextView path) {
  const Text key(path);
  if (files.count(key) != 0 || folders.count(key) != 0) return true;
  last_error = kNotFound;
  return false;
}

bool FakeFiles::CreateFolder(TextView path) {
  const Text key(path);
  const Failure* failure = FailureOf(key);
  if (failure != nullptr && failure->create != 0) {
    last_error = failure->create;
    return false;
  }
  // A folder that is already there counts as success.
  if (folders.count(key) != 0) return true;
  const std::size_t separator = key.find_last_of(u"\\/");
  // The parent must exist: "a/b" needs "a", while "/a" and a plain name need none. On failure
  // Exists has already set last_error.
  if (separator != Text::npos && separator != 0 && !Exists(key.substr(0, separator))) return false;
  folders.insert(key);
  return true;
}

Text FakeFiles::ErrorMessage(int code) {
  const auto it = error_messages.find(code);
  return it == error_messages.end() ? Text() : it->second;
}

std::string FakeAnsi::Encode(TextView text) {
  if (kind == Kind::Utf8) return ToUtf8(text);
  std::string bytes;
  bytes.reserve(text.size());
  // One byte for each UTF-16 unit: values up to 0xFF are kept, and others become a question mark,
  // so a surrogate pair gives two.
  for (char16_t c : text) bytes += c <= 0xFF ? static_cast<char>(c) : '?';
  return bytes;
}

Text FakeAnsi::Decode(std::string_view bytes) {
  if (kind == Kind::Utf8) return FromUtf8(bytes);
  Text text;
  text.reserve(bytes.size());
  // The step through unsigned char matters where char is signed: byte 0xE9 must become 0x00E9, not
  // 0xFFE9.
  for (char b : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(b));
  return text;
}

}  // namespace ohm
