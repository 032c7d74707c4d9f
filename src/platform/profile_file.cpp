/*
 * Loads an INI file into a ProfileFile, answers reads and edits from that in-memory copy, and
 * writes the whole text back on save. The encoding and the writable flag found by the load travel
 * in the struct, so the save must be given the object that the load returned. The overloads that
 * take a path load the file anew for one key, so work on several keys is cheaper through one
 * ProfileFile.
 */
#include "platform/profile_file.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/platform.h"

namespace ohm {

ProfileFile LoadProfileFile(TextView path) {
  ProfileFile file;
  file.path = Text(path);
  std::string bytes;
  // One byte over the cap tells a file at the cap from a larger one.
  if (!FileSystem().ReadFile(path, bytes, kMaxProfileFileBytes + 1)) {
    file.writable = !FileSystem().Exists(path);
    return file;
  }
  if (bytes.size() > kMaxProfileFileBytes) {
    file.writable = false;
    return file;
  }
  if (bytes.empty()) return file;  // as good as new: written as UTF-16LE
  file.encoding = DetectEncoding(bytes);
  file.document = ParseIni(DecodeText(bytes, file.encoding));
  return file;
}

bool SaveProfileFile(ProfileFile& file) {
  if (!file.writable) return false;
  const TextEncoding encoding = CanEncodeLosslessly(file.document.text, file.encoding)
                                    ? file.encoding
                                    : TextEncoding::Utf16Le;
  const std::string bytes = EncodeText(file.document.text, encoding);
  if (bytes.size() > kMaxProfileFileBytes) return false;  // could not be read back
  if (!FileSystem().ReplaceFileContents(file.path, bytes)) return false;
  // Recorded only once the replacement has succeeded, so after a failed save the field still
  // matches the file on disk.
  file.encoding = encoding;
  return true;
}

std::size_t ReadProfileString(const ProfileFile& file, TextView section, TextView key,
                              TextView default_text, char16_t* buffer, std::size_t buffer_chars) {
  if (buffer == nullptr || buffer_chars == 0) return 0;
  // Only a missing key gives the default here; an empty value is returned as empty, whereas
  // ReadProfileInt takes its default for both.
  const TextView text = FindIniValue(file.document, section, key).value_or(default_text);
  // One unit is kept for the terminator: the value "hello" and a buffer of 4 give "hel" and the
  // result 3.
  const std::size_t count = std::min(text.size(), buffer_chars - 1);
  std::copy_n(text.data(), count, buffer);
  buffer[count] = u'\0';
  return count;
}

int ReadProfileInt(const ProfileFile& file, TextView section, TextView key, int default_value) {
  const std::optional<TextView> value = FindIniValue(file.document, section, key);
  if (!value || value->empty()) return default_value;
  // Clamped while still 64 bits wide, so 3000000000 gives 2147483647 instead of wrapping to a
  // negative number.
  return static_cast<int>(std::clamp<std::int64_t>(ParseLeadingInt(*value), INT_MIN, INT_MAX));
}

bool WriteProfileText(ProfileFile& file, TextView section, TextView key, TextView value) {
  return SetIniValue(file.document, section, key, value);
}

std::size_t ReadProfileString(TextView section, TextView key, TextView default_text,
                              char16_t* buffer, std::size_t buffer_chars, TextView path) {
  if (buffer == nullptr || buffer_chars == 0) return 0;
  return ReadProfileString(LoadProfileFile(path), section, key, default_text, buffer, buffer_chars);
}

int ReadProfileInt(TextView section, TextView key, int default_value, TextView path) {
  return ReadProfileInt(LoadProfileFile(path), section, key, default_value);
}

bool WriteProfileText(TextView section, TextView key, TextView value, TextView path) {
  ProfileFile file = LoadProfileFile(path);
  // The order matters: a file that is not writable or a rejected name or value ends the chain
  // before anything reaches the disk.
  return file.writable && WriteProfileText(file, section, key, value) && SaveProfileFile(file);
}

}  // namespace ohm
