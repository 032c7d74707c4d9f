// The text transformations of the reports: markup escaping for HTML and XML,
// the quoting of comma-delimited fields, one-line tab fields, XML element
// names from titles. All of them work in caller-owned buffers and never allocate.
#pragma once

#include <cstddef>
#include <span>

#include "core/text.h"

namespace ohm {

// At most `max_units` code units of the text; a surrogate pair is never cut in two.
TextView CutText(TextView text, std::size_t max_units);

enum class Markup { kHtml, kXml };

// Replaces < > " & by "&lt;" "&gt;" "&quot;" "&amp;", and a line feed by
// "<br>" in HTML or "&#10;" in XML. XML also leaves out what no XML document
// may hold: control characters other than tab, line feed and carriage return,
// unpaired surrogates, U+FFFE and U+FFFF.
// Writes at most out.size() - 1 units and a terminator (nothing when out is
// empty); an entity or surrogate pair that does not fit whole ends the text
// before it. Returns the length written.
std::size_t EscapeMarkup(TextView text, std::span<char16_t> out, Markup markup);

// The field of a comma-delimited line: a text holding a comma, a double
// quote, a carriage return or a line feed becomes a quoted field in `scratch`
// (quotes doubled, at most scratch.size() - 1 units, always closed); any other
// text is returned as it is.
TextView CommaField(TextView text, std::span<char16_t> scratch);

// The field of a tab-delimited or tabular line: a text holding a tab, a
// carriage return or a line feed is copied to `scratch` (at most
// scratch.size() - 1 units) with each of them made a blank; any other text is
// returned as it is.
TextView OneLineField(TextView text, std::span<char16_t> scratch);

// An XML element name made from a title: A to Z lowered, every character that
// a name may not hold made '_' (a colon too, which namespace-aware parsers
// read as a prefix), and a leading '_' when the first character may not start
// a name or the title is empty. At most 255 units; a pair is never cut.
inline constexpr std::size_t kXmlNameChars = 256;
TextView XmlElementName(TextView title, std::span<char16_t, kXmlNameChars> out);

}  // namespace ohm
