// The text transformations of the reports: markup escaping for HTML and XML,
// the quoting of comma-delimited fields, XML element names from titles.
// All of them work in caller-owned buffers and never allocate.
#pragma once

#include <cstddef>
#include <span>

#include "core/text.h"

namespace ohm {

// At most `max_units` code units of the text; a surrogate pair is never cut in two.
TextView CutText(TextView text, std::size_t max_units);

// Replaces < > " & and line feed by "&lt;" "&gt;" "&quot;" "&amp;" "<br>".
// Writes at most out.size() - 1 units and a terminator (nothing when out is
// empty); an entity or surrogate pair that does not fit whole ends the text
// before it. Returns the length written.
std::size_t EscapeMarkup(TextView text, std::span<char16_t> out);

// The field of a comma-delimited line: a text holding a comma or a double
// quote becomes a quoted field in `scratch` (quotes doubled, at most
// scratch.size() - 1 units, always closed); any other text is returned as it is.
TextView CommaField(TextView text, std::span<char16_t> scratch);

// An XML element name made from a title: at most 255 units of it, blank,
// backslash, slash and parentheses replaced by '_', A to Z lowered.
inline constexpr std::size_t kXmlNameChars = 256;
TextView XmlElementName(TextView title, std::span<char16_t, kXmlNameChars> out);

}  // namespace ohm
