#include "lang/language_settings.h"

#include "core/text_utils.h"
#include "platform/platform.h"
#include "platform/profile_file.h"

namespace ohm {

namespace {

LanguageSettings& Settings() {
  static LanguageSettings settings;
  return settings;
}

Text ReadGeneralText(const ProfileFile& file, TextView key, std::size_t chars) {
  char16_t buffer[kTranslatorUrlChars];
  const std::size_t length = ReadProfileString(file, u"general", key, u"", buffer, chars);
  return Text(buffer, length);
}

}  // namespace

const LanguageSettings& Language() { return Settings(); }

Text LanguageFilePath(TextView executable_path) { return ReplaceExtension(executable_path, u"_lng.ini"); }

void LoadLanguageFile() { LoadLanguageFileFrom(LanguageFilePath(FileSystem().ExecutablePath())); }

void LoadLanguageFileFrom(TextView path) {
  ResetLanguageSettings();
  if (path.empty() || !FileSystem().Exists(path)) return;
  LanguageSettings& settings = Settings();
  settings.FilePath = Text(path);
  settings.Section = u"general";
  const ProfileFile file = LoadProfileFile(path);
  settings.Rtl = ReadProfileInt(file, u"general", u"rtl", 0) == 1;
  settings.Charset = ReadGeneralText(file, u"charset", kCharsetChars);
  settings.TranslatorName = ReadGeneralText(file, u"TranslatorName", kTranslatorNameChars);
  settings.TranslatorUrl = ReadGeneralText(file, u"TranslatorURL", kTranslatorUrlChars);
}

void ResetLanguageSettings() { Settings() = LanguageSettings(); }

void SetLanguageSection(TextView name) {
  Settings().Section.assign(name.substr(0, kLanguageSectionChars - 1));
}

void SetLanguageSection(TextView prefix, std::int32_t id) {
  Text name(prefix);
  name += DecimalText(id);
  SetLanguageSection(name);
}

bool ReadLanguageValue(TextView key, LanguageValue& value) {
  value.Length = 0;
  value.Chars[0] = u'\0';
  const LanguageSettings& settings = Settings();
  if (settings.FilePath.empty()) return false;
  value.Length = ReadProfileString(settings.Section, key, u"", value.Chars, kResourceChars, settings.FilePath);
  return value.Length != 0;
}

bool ReadLanguageValue(std::int32_t key, LanguageValue& value) {
  return ReadLanguageValue(DecimalText(key), value);
}

}  // namespace ohm
