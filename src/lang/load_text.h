// Texts by string id: the language file first, then the built-in string table.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace ohm {

// Added to a string id: the built-in text, whatever the language file says.
// For texts that act as fixed names, such as the XML report's element names.
inline constexpr std::uint32_t UntranslatedFlag = 0x10000;

// The text of the id (low 16 bits, optionally with UntranslatedFlag). Never
// null: an empty text when the id has none. The pointer stays valid for the
// life of the process; an id keeps the text it had the first time. Once the
// cache is full, ids not seen before give an empty text.
const char16_t* LoadText(std::uint32_t id);
// The same text with its length, for callers that would measure it again;
// the view's data is terminated like LoadText's.
TextView LoadTextView(std::uint32_t id);

// Forgets every cached text (pointers handed out before become invalid).
// For tests, which need a fresh cache for each language file.
void ResetTextCache();

}  // namespace ohm
