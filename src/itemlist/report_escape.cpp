/*
 * Turns cell texts and titles into forms that markup, comma and tab reports can hold, keeping
 * surrogate pairs whole through shared helpers. The comma and one-line fields first look for a
 * reason to change the text and hand back the caller's own view when there is none. Otherwise
 * their result is a view into the scratch buffer and lasts only until that buffer is written
 * again.
 */
#include "itemlist/report_escape.h"

#include <algorithm>

#include "itemlist/report_units.h"

namespace ohm {

namespace {

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units of the character that starts at i: 2 for a surrogate pair, else 1.
std::size_t UnitsAt(TextView text, std::size_t i) {
  // The length test comes before text[i + 1] is read, so a high surrogate at the very end counts
  // as one unit.
  return (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ? 2 : 1;
}

char32_t CodePointAt(TextView text, std::size_t i) {
  if (UnitsAt(text, i) == 1) return text[i];
  // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  return 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
}

// An empty result means that the character has no entity; EscapeMarkup relies on that to choose
// between the entity and the text itself.
TextView Entity(char16_t c, Markup markup) {
  switch (c) {
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'"': return u"&quot;";
    case u'&': return u"&amp;";
    case u'\n': return markup == Markup::kHtml ? u"<br>" : u"&#10;";
    default: return {};
  }
}

// A character of `units` units at i that an XML document cannot hold.
bool IsOutsideXml(TextView text, std::size_t i, std::size_t units) {
  const char16_t c = text[i];
  if (c < 0x20) return c != u'\t' && c != u'\n' && c != u'\r';
  // UnitsAt gives 1 for a surrogate only when it has no partner, so a proper pair passes here.
  if (units == 1 && (IsHighSurrogate(c) || IsLowSurrogate(c))) return true;
  return c == 0xFFFE || c == 0xFFFF;
}

struct Range {
  char32_t First;
  char32_t Last;
};

// The characters that may start an XML name, the colon left out.
constexpr Range kNameStart[] = {
    {u'A', u'Z'},      {u'_', u'_'},      {u'a', u'z'},      {0xC0, 0xD6},      {0xD8, 0xF6},
    {0xF8, 0x2FF},     {0x370, 0x37D},    {0x37F, 0x1FFF},   {0x200C, 0x200D},  {0x2070, 0x218F},
    {0x2C00, 0x2FEF},  {0x3001, 0xD7FF},  {0xF900, 0xFDCF},  {0xFDF0, 0xFFFD},  {0x10000, 0xEFFFF},
};
// The characters that may follow them.
constexpr Range kNameMore[] = {
    {u'-', u'.'}, {u'0', u'9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040},
};

bool InRanges(char32_t c, std::span<const Range> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [c](Range r) { return c >= r.First && c <= r.Last; });
}

bool IsNameStart(char32_t c) { return InRanges(c, kNameStart); }
bool IsNameChar(char32_t c) { return IsNameStart(c) || InRanges(c, kNameMore); }

}  // namespace

TextView CutText(TextView text, std::size_t max_units) {
  if (text.size() <= max_units) return text;
  std::size_t n = max_units;
  // text[n] exists because the text is longer than max_units. With a limit of 3 and a pair at
  // indexes 2 and 3, n drops to 2.
  if (n > 0 && IsHighSurrogate(text[n - 1]) && IsLowSurrogate(text[n])) --n;
  return text.substr(0, n);
}

std::size_t EscapeMarkup(TextView text, std::span<char16_t> out, Markup markup) {
  if (out.empty()) return 0;
  const std::size_t limit = out.size() - 1;
  if (text.size() <= limit && IsPlainMarkup(text, markup)) {
    std::copy(text.begin(), text.end(), out.begin());
    out[text.size()] = u'\0';
    return text.size();
  }
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size();) {
    const TextView entity = Entity(text[i], markup);
    const std::size_t units = entity.empty() ? UnitsAt(text, i) : 1;
    // Tested before the room check, so a character that is left out takes no space and cannot end
    // the text.
    if (markup == Markup::kXml && IsOutsideXml(text, i, units)) {
      i += units;
      continue;
    }
    const TextView piece = entity.empty() ? text.substr(i, units) : entity;
    // length stays at or below limit, so this unsigned subtraction cannot wrap.
    if (piece.size() > limit - length) break;
    std::copy(piece.begin(), piece.end(), out.begin() + static_cast<std::ptrdiff_t>(length));
    length += piece.size();
    i += units;
  }
  out[length] = u'\0';
  return length;
}

TextView CommaField(TextView text, std::span<char16_t> scratch) {
  if (std::none_of(text.begin(), text.end(),
                   [](char16_t c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; }))
    return text;
  if (scratch.size() < 3) return {};
  // Room for the closing quote stays reserved, so a cut field is still one field.
  const std::size_t limit = scratch.size() - 2;
  std::size_t length = 0;
  scratch[length++] = u'"';
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t units = text[i] == u'"' ? 1 : UnitsAt(text, i);
    const std::size_t needed = text[i] == u'"' ? 2 : units;
    // With 8 units of scratch the limit is 6: the text a,b"c fills it up to the doubled quote, c
    // is dropped, and the closing quote and terminator take the last two units.
    if (needed > limit - length) break;
    if (text[i] == u'"') {
      scratch[length++] = u'"';
      scratch[length++] = u'"';
    } else {
      for (std::size_t k = 0; k < units; ++k) scratch[length++] = text[i + k];
    }
    i += units;
  }
  scratch[length++] = u'"';
  scratch[length] = u'\0';
  return TextView(scratch.data(), length);
}

TextView OneLineField(TextView text, std::span<char16_t> scratch) {
  if (std::none_of(text.begin(), text.end(), [](char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }))
    return text;
  if (scratch.empty()) return {};
  // Each blank replaces exactly one unit, so the length kept here is also the length of the
  // result.
  const TextView kept = CutText(text, scratch.size() - 1);
  std::replace_copy_if(
      kept.begin(), kept.end(), scratch.begin(), [](char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; },
      u' ');
  scratch[kept.size()] = u'\0';
  return TextView(scratch.data(), kept.size());
}

TextView XmlElementName(TextView title, std::span<char16_t, kXmlNameChars> out) {
  constexpr std::size_t limit = kXmlNameChars - 1;
  std::size_t length = 0;
  // A character that no name may hold becomes '_' below, which can start one.
  const char32_t first = title.empty() ? 0 : CodePointAt(title, 0);
  // A title 1st becomes _1st, while %a becomes _a without a second underscore.
  if (title.empty() || (IsNameChar(first) && !IsNameStart(first))) out[length++] = u'_';
  for (std::size_t i = 0; i < title.size();) {
    const std::size_t units = UnitsAt(title, i);
    // An unpaired surrogate comes back from CodePointAt as itself and lies outside both range
    // tables, so it turns into one underscore.
    const bool kept = IsNameChar(CodePointAt(title, i));
    if ((kept ? units : 1) > limit - length) break;
    if (kept) {
      for (std::size_t k = 0; k < units; ++k) out[length++] = FoldAscii(title[i + k]);
    } else {
      out[length++] = u'_';
    }
    i += units;
  }
  out[length] = u'\0';
  return TextView(out.data(), length);
}

}  // namespace ohm
