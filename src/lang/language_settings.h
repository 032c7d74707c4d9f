// The optional language file next to the executable: its general settings,
// read once at start-up, and the reads of its translated texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"

namespace ohm {

// Limits of the general section's texts, terminator included.
inline constexpr std::size_t kLanguageSectionChars = 64;
inline constexpr std::size_t kCharsetChars = 64;
inline constexpr std::size_t kTranslatorNameChars = 64;
inline constexpr std::size_t kTranslatorUrlChars = 256;

struct LanguageSettings {
  Text FilePath;  // empty: no language file, every text comes from the resources
  Text Section;   // the section that the next ReadLanguageValue reads
  bool Rtl = false;
  Text Charset;
  Text TranslatorName;
  Text TranslatorUrl;
};

// The settings of the process, filled by LoadLanguageFile.
const LanguageSettings& Language();
inline bool LanguageFileInUse() { return !Language().FilePath.empty(); }

// The executable's path cut at the last dot of its file name (a dotted
// folder stays whole), then "_lng.ini".
Text LanguageFilePath(TextView executable_path);

// Finds the language file next to the executable and reads its general
// section; without a file the settings stay empty. Every value read from the
// file, here and in ReadLanguageValue, ends at its first zero character.
void LoadLanguageFile();
// The same for a language file at the path.
void LoadLanguageFileFrom(TextView path);
// Back to no language file. Start-up never needs it; tests and the writer do.
void ResetLanguageSettings();

void SetLanguageSection(TextView name);
// "prefix" followed by the id in decimal, such as "menu_102".
void SetLanguageSection(TextView prefix, std::int32_t id);

// A value of the language file: at most kResourceChars - 1 characters, none
// of them zero.
struct LanguageValue {
  char16_t Chars[kResourceChars];
  std::size_t Length = 0;
  TextView View() const { return TextView(Chars, Length); }
};

// Reads the key from the current section; false, with an empty value, when
// there is no language file or the key is absent or empty (a zero first).
bool ReadLanguageValue(TextView key, LanguageValue& value);
// The key is the id in decimal, with a minus sign when negative.
bool ReadLanguageValue(std::int32_t key, LanguageValue& value);

}  // namespace ohm
