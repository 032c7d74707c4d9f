/*
 * Keeps the language settings of the process and reads values from the language file. Loading
 * clears the settings, records the path and takes the general section from a profile loaded once;
 * a FilePath that is not empty is what marks a language file as in use. Translated texts are read
 * in two steps over shared state: SetLanguageSection chooses the section, then ReadLanguageValue
 * looks keys up in it. A section stays current until the next call that sets one, so callers set
 * theirs before a run of reads.
 */
#include "lang/language_settings.h"

#include <algorithm>

#include "core/text_utils.h"
#include "platform/platform.h"
#include "platform/profile_file.h"

namespace ohm {

namespace {

LanguageSettings& Settings() {
  static LanguageSettings settings;
  return settings;
}

// A value ends at its first zero, as every C-string use of it would end it:
// cutting it here means that what is checked is what is shown.
std::size_t LengthBeforeZero(const char16_t* chars, std::size_t length) {
  return static_cast<std::size_t>(std::find(chars, chars + length, u'\0') - chars);
}

// The buffer has the size of the largest limit, so chars must not exceed kTranslatorUrlChars.
Text ReadGeneralText(const ProfileFile& file, TextView key, std::size_t chars) {
  char16_t buffer[kTranslatorUrlChars];
  const std::size_t length = ReadProfileString(file, u"general", key, u"", buffer, chars);
  return Text(buffer, LengthBeforeZero(buffer, length));
}

}  // namespace

const LanguageSettings& Language() { return Settings(); }

Text LanguageFilePath(TextView executable_path) { return ReplaceExtension(executable_path, u"_lng.ini"); }

void LoadLanguageFile() { LoadLanguageFileFrom(LanguageFilePath(FileSystem().ExecutablePath())); }

void LoadLanguageFileFrom(TextView path) {
  // Comes before the check for the file, so that a missing one leaves nothing of a file loaded
  // earlier.
  ResetLanguageSettings();
  if (path.empty() || !FileSystem().Exists(path)) return;
  LanguageSettings& settings = Settings();
  settings.FilePath = Text(path);
  settings.Section = u"general";
  const ProfileFile file = LoadProfileFile(path);
  // Only the number 1 turns this on; a missing key reads as 0 and leaves it off.
  settings.Rtl = ReadProfileInt(file, u"general", u"rtl", 0) == 1;
  settings.Charset = ReadGeneralText(file, u"charset", kCharsetChars);
  settings.TranslatorName = ReadGeneralText(file, u"TranslatorName", kTranslatorNameChars);
  settings.TranslatorUrl = ReadGeneralText(file, u"TranslatorURL", kTranslatorUrlChars);
}

void ResetLanguageSettings() { Settings() = LanguageSettings(); }

void SetLanguageSection(TextView name) {
  // The limit counts the terminator, so at most 63 characters of the name are kept.
  Settings().Section.assign(name.substr(0, kLanguageSectionChars - 1));
}

void SetLanguageSection(TextView prefix, std::int32_t id) {
  Text name(prefix);
  name += DecimalText(id);
  SetLanguageSection(name);
}

bool ReadLanguageValue(TextView key, LanguageValue& value) {
  // Emptied before the early return, so that the value is a valid empty text whenever the result
  // is false.
  value.Length = 0;
  value.Chars[0] = u'\0';
  const LanguageSettings& settings = Settings();
  if (settings.FilePath.empty()) return false;
  const std::size_t length =
      ReadProfileString(settings.Section, key, u"", value.Chars, kResourceChars, settings.FilePath);
  value.Length = LengthBeforeZero(value.Chars, length);
  return value.Length != 0;
}

bool ReadLanguageValue(std::int32_t key, LanguageValue& value) {
  return ReadLanguageValue(DecimalText(key), value);
}

}  // namespace ohm
