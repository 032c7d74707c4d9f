// An INI file held in memory as its text, with an index of its sections and
// keys, so that many reads and writes cost no file access. Edits touch only the
// characters of the value or line concerned: comments, blank lines, unknown
// keys and the line ends of the file stay as they were.
//
// Reading rules (those of the Windows private-profile functions):
// - lines end with CR LF, LF or CR; blanks (space, tab) around names and
//   values are ignored; a line whose first non-blank is ';' is a comment;
// - "[name]" starts a section (the name runs to the last ']' of the line);
//   lines before the first section belong to no section;
// - "key=value" splits at the first '='; a line without '=' is no key;
// - names match without regard to ASCII case; the first section of a name and
//   its first key of a name count, later duplicates are kept but not used;
// - one pair of double quotes enclosing the whole value is removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/text.h"

namespace ohm {

// Positions in the text are 32-bit; a longer text is not indexed.
inline constexpr std::size_t kMaxIniChars = std::size_t{1} << 30;

// A section header or a key line: spans of the text, trimmed.
struct IniEntry {
  std::uint32_t name_start = 0;
  std::uint32_t name_length = 0;
  std::uint32_t value_start = 0;  // keys only
  std::uint32_t value_length = 0;
  std::uint32_t next_line = 0;    // where the line after this one starts
  bool is_section = false;
};

struct IniDocument {
  Text text;                     // the whole file, line ends as they came
  std::vector<IniEntry> entries; // sections and the keys inside sections, in file order
};

// Indexes the text (taken over). A text longer than kMaxIniChars is kept but
// not indexed: it reads as empty and refuses writes.
IniDocument ParseIni(Text text);

// The key's value, trimmed and without one enclosing pair of double quotes;
// nothing when the section or the key is missing. Valid until the next edit.
std::optional<TextView> FindIniValue(const IniDocument& document, TextView section, TextView key);

// Makes the key hold the value: an existing key's value is replaced where it
// stands, a missing key goes after the last key of its section, a missing
// section goes to the end of the file; new lines end with CR LF. A value with
// blanks at either end is written inside double quotes so that it reads back
// unchanged. False, and nothing changed, for what one line cannot hold: a line
// break in any argument, an empty key, a key with '=' or starting with ';' or '['.
bool SetIniValue(IniDocument& document, TextView section, TextView key, TextView value);

}  // namespace ohm
