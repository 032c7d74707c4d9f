#include "itemlist/report_escape.h"

#include <algorithm>

namespace ohm {

namespace {

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units of the character that starts at i: 2 for a surrogate pair, else 1.
std::size_t UnitsAt(TextView text, std::size_t i) {
  return (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ? 2 : 1;
}

TextView Entity(char16_t c) {
  switch (c) {
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'"': return u"&quot;";
    case u'&': return u"&amp;";
    case u'\n': return u"<br>";
    default: return {};
  }
}

}  // namespace

TextView CutText(TextView text, std::size_t max_units) {
  if (text.size() <= max_units) return text;
  std::size_t n = max_units;
  if (n > 0 && IsHighSurrogate(text[n - 1]) && IsLowSurrogate(text[n])) --n;
  return text.substr(0, n);
}

std::size_t EscapeMarkup(TextView text, std::span<char16_t> out) {
  if (out.empty()) return 0;
  const std::size_t limit = out.size() - 1;
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size();) {
    const TextView entity = Entity(text[i]);
    const std::size_t units = entity.empty() ? UnitsAt(text, i) : 1;
    const TextView piece = entity.empty() ? text.substr(i, units) : entity;
    if (piece.size() > limit - length) break;
    std::copy(piece.begin(), piece.end(), out.begin() + static_cast<std::ptrdiff_t>(length));
    length += piece.size();
    i += units;
  }
  out[length] = u'\0';
  return length;
}

TextView CommaField(TextView text, std::span<char16_t> scratch) {
  if (text.find_first_of(u",\"") == TextView::npos) return text;
  if (scratch.size() < 3) return {};
  // Room for the closing quote stays reserved, so a cut field is still one field.
  const std::size_t limit = scratch.size() - 2;
  std::size_t length = 0;
  scratch[length++] = u'"';
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t units = text[i] == u'"' ? 1 : UnitsAt(text, i);
    const std::size_t needed = text[i] == u'"' ? 2 : units;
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

TextView XmlElementName(TextView title, std::span<char16_t, kXmlNameChars> out) {
  const std::size_t length = std::min(title.size(), kXmlNameChars - 1);
  for (std::size_t i = 0; i < length; ++i) {
    char16_t c = title[i];
    if (c == u' ' || c == u'\\' || c == u'/' || c == u'(' || c == u')') c = u'_';
    out[i] = FoldAscii(c);
  }
  out[length] = u'\0';
  return TextView(out.data(), length);
}

}  // namespace ohm
