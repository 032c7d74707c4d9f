// What the report fields need to know of their texts, found a block of units
// at a time where the processor has vector instructions: most cells are plain
// and go to the file as they are.
#pragma once

#include <cstddef>
#include <span>

#include "core/text.h"
#include "itemlist/report_escape.h"

namespace ohm {

// Whether the text holds a tab, a carriage return or a line feed.
bool HasLineBreak(TextView text);

// What a comma-delimited field holds, as bits.
enum CommaKind : unsigned {
  kCommaNeedsQuotes = 1,  // a comma, quote, carriage return or line feed
  kCommaHasQuote = 2,     // a quote, which is doubled
  kCommaNotAscii = 4,     // a unit above 0x7F or a zero
};
unsigned CommaKinds(TextView text);

// Whether EscapeMarkup keeps every unit of the text as it is: no entity, no
// unit left out. Surrogates, even paired ones, count as not plain.
bool IsPlainMarkup(TextView text, Markup markup);

// The place of the first zero unit in the units, or their count when none is.
std::size_t FindZero(std::span<const char16_t> units);

// The units of an ASCII text as bytes, one each.
void NarrowAscii(TextView ascii, char* to);

}  // namespace ohm
