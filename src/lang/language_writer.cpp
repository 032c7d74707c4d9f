/*
 * Completes a language file in memory and saves it once at the end. SaveLanguageFileAs loads what
 * the path holds and runs the section writers in turn. Each of them sets writer.Section, which
 * WriteIfAbsent uses for both its check and its write, so the section must be set before the first
 * key.
 */
#include "lang/language_writer.h"

#include "lang/string_table.h"

namespace ohm {

void WriteIfAbsent(LanguageWriter& writer, TextView key, TextView value, bool always) {
  if (!always) {
    // Room for one character and the terminator: a length other than 0 is all the check needs.
    char16_t present[2];  // whether there is a value at all
    if (ReadProfileString(writer.File, writer.Section, key, u"", present, 2) != 0) return;
  }
  WriteProfileText(writer.File, writer.Section, key, value);
}

void WriteGeneralSection(LanguageWriter& writer, TextView version) {
  writer.Section = u"general";
  WriteIfAbsent(writer, u"TranslatorName", u"");
  WriteIfAbsent(writer, u"TranslatorURL", u"");
  // Overwritten even in an old file, whose other values stay as they are.
  WriteIfAbsent(writer, u"Version", version, true);
  WriteIfAbsent(writer, u"RTL", u"0");
}

void WriteStringsSection(LanguageWriter& writer) {
  writer.Section = u"strings";
  for (const StringEntry& entry : StringTable()) {
    WriteIfAbsent(writer, UnsignedText(entry.Id), entry.Text);
  }
}

bool SaveLanguageFileAs(TextView path, TextView version, ResourceSectionsWriter resource_sections) {
  LanguageWriter writer{LoadProfileFile(path), Text()};
  WriteGeneralSection(writer, version);
  // May be null; the file then gets only the general section and the strings.
  if (resource_sections) resource_sections(writer);
  WriteStringsSection(writer);
  return SaveProfileFile(writer.File);
}

}  // namespace ohm
