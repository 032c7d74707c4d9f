// The program's built-in texts by string id: the table that the resource
// script's STRINGTABLE is made from (res/string_table.inc).
#pragma once

#include <cstdint>
#include <span>

namespace ohm {

struct StringEntry {
  std::uint16_t Id;
  // The text is used as a format: a translation must keep its conversions.
  bool IsFormat;
  const char16_t* Text;
};

// Every entry, ids ascending.
std::span<const StringEntry> StringTable();

// The entry of a string id; null when the id has no text.
const StringEntry* FindString(std::uint32_t id);

}  // namespace ohm
