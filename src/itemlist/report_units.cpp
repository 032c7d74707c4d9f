/*
 * Tests report texts for units that need quoting, escaping or replacing, finds a zero unit, and
 * narrows ASCII to bytes. With SSE2 the three tests gather flags over the whole text through
 * EachEight and use their scalar loop only when it returns false, for texts under four units;
 * without SSE2 the scalar loop does all the work. Both paths must give the same answer, so a
 * change to the stop characters belongs in the vector lambda and in the scalar loop or its table.
 * FindZero and NarrowAscii depend on positions, so they load their blocks themselves.
 */
#include "itemlist/report_units.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define OHM_UNIT_VECTORS 1
#endif

namespace ohm {

namespace {

#ifdef OHM_UNIT_VECTORS
// Eight units at a time.
using Units = __m128i;

Units Load(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
Units All(char16_t c) { return _mm_set1_epi16(static_cast<short>(c)); }
Units Same(Units v, char16_t c) { return _mm_cmpeq_epi16(v, All(c)); }
// Where a unit is at most c (unsigned).
Units AtMost(Units v, char16_t c) { return _mm_cmpeq_epi16(_mm_subs_epu16(v, All(c)), _mm_setzero_si128()); }
// The comparison turns zero units into all ones, so the mask is 0xFFFF exactly when every unit of
// v is zero.
bool AnyNonZero(Units v) { return _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_setzero_si128())) != 0xFFFF; }

// Hands `each` the text eight units at a time, the last eight overlapping
// those before when the count is no multiple of eight; a text of four to
// seven units as its first four and last four. False for a text shorter than
// four, which the caller scans a unit at a time. Nothing is read outside the text.
template <class Each>
bool EachEight(TextView text, Each each) {
  const std::size_t n = text.size();
  const char16_t* at = text.data();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) each(Load(at + i));
    // For 13 units the blocks start at 0 and 5, so units 5 to 7 are seen twice. That suits callers
    // that only OR flags together; `each` must not count units or rely on their position.
    if (n % 8 != 0) each(Load(at + n - 8));
    return true;
  }
  if (n < 4) return false;
  each(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + n - 4))));
  return true;
}
#endif

// The tables stop at 0x40 because the markup characters and the controls all lie below it;
// IsPlainMarkup tests higher units by range.
struct MarkupStops {
  bool Html[0x40] = {};
  bool Xml[0x40] = {};
};

constexpr std::array<unsigned char, 0x80> MakeCommaKinds() {
  std::array<unsigned char, 0x80> kinds{};
  kinds[0] = kCommaNotAscii;  // a zero ends an ANSI fragment
  kinds[u','] = kinds[u'\r'] = kinds[u'\n'] = kCommaNeedsQuotes;
  kinds[u'"'] = kCommaNeedsQuotes | kCommaHasQuote;
  return kinds;
}

constexpr std::array<unsigned char, 0x80> kCommaKinds = MakeCommaKinds();

constexpr MarkupStops MakeMarkupStops() {
  MarkupStops stops;
  for (char16_t c : {u'<', u'>', u'"', u'&', u'\n'}) stops.Html[c] = stops.Xml[c] = true;
  // Tab and carriage return stay plain in XML; line feed is a stop in both tables through the loop
  // above.
  for (char16_t c = 0; c < 0x20; ++c) {
    if (c != u'\t' && c != u'\r') stops.Xml[c] = true;
  }
  return stops;
}

constexpr MarkupStops kMarkupStops = MakeMarkupStops();

}  // namespace

// The scalar loops OR a flag over the whole text rather than branch a unit.

bool HasLineBreak(TextView text) {
#ifdef OHM_UNIT_VECTORS
  Units breaks = _mm_setzero_si128();
  if (EachEight(text, [&](Units v) {
        breaks = _mm_or_si128(breaks, _mm_or_si128(Same(v, u'\t'), _mm_or_si128(Same(v, u'\r'), Same(v, u'\n'))));
      }))
    return AnyNonZero(breaks);
#endif
  bool found = false;
  for (char16_t c : text) found |= c == u'\t' || c == u'\r' || c == u'\n';
  return found;
}

// The bits combine: a text with a quote and a unit above 0x7F gives 1 + 2 + 4 = 7, an empty text
// 0.
unsigned CommaKinds(TextView text) {
#ifdef OHM_UNIT_VECTORS
  Units quoting = _mm_setzero_si128();
  Units quote = _mm_setzero_si128();
  Units zero = _mm_setzero_si128();
  Units above = _mm_setzero_si128();
  if (EachEight(text, [&](Units v) {
        const Units q = Same(v, u'"');
        quote = _mm_or_si128(quote, q);
        quoting = _mm_or_si128(quoting, _mm_or_si128(q, _mm_or_si128(Same(v, u','), _mm_or_si128(Same(v, u'\r'), Same(v, u'\n')))));
        zero = _mm_or_si128(zero, Same(v, 0));
        // Saturating subtraction leaves zero for units up to 0x7F and something above zero for the
        // rest, so one OR keeps the evidence.
        above = _mm_or_si128(above, _mm_subs_epu16(v, All(0x7F)));
      })) {
    return (AnyNonZero(quoting) ? kCommaNeedsQuotes : 0u) | (AnyNonZero(quote) ? kCommaHasQuote : 0u) |
           (AnyNonZero(zero) || AnyNonZero(above) ? kCommaNotAscii : 0u);
  }
#endif
  unsigned kinds = 0;
  for (char16_t c : text) kinds |= c < 0x80 ? unsigned{kCommaKinds[c]} : unsigned{kCommaNotAscii};
  return kinds;
}

// An empty text is plain. The vector path must agree with kMarkupStops for units below 0x40 and
// with the range tests of the scalar loop above that.
bool IsPlainMarkup(TextView text, Markup markup) {
#ifdef OHM_UNIT_VECTORS
  Units stops = _mm_setzero_si128();
  Units above = _mm_setzero_si128();
  const bool xml = markup == Markup::kXml;
  if (EachEight(text, [&](Units v) {
        Units s = _mm_or_si128(_mm_or_si128(Same(v, u'<'), Same(v, u'>')),
                               _mm_or_si128(_mm_or_si128(Same(v, u'"'), Same(v, u'&')), Same(v, u'\n')));
        if (xml) {
          // Controls other than tab and carriage return.
          s = _mm_or_si128(s, _mm_andnot_si128(_mm_or_si128(Same(v, u'\t'), Same(v, u'\r')), AtMost(v, 0x1F)));
        }
        // Surrogates: 0xD800 to 0xDFFF.
        s = _mm_or_si128(s, AtMost(_mm_sub_epi16(v, All(0xD800)), 0x7FF));
        stops = _mm_or_si128(stops, s);
        // U+FFFE and U+FFFF.
        above = _mm_or_si128(above, _mm_subs_epu16(v, All(0xFFFD)));
      }))
    return !AnyNonZero(stops) && !AnyNonZero(above);
#endif
  const bool* table = markup == Markup::kHtml ? kMarkupStops.Html : kMarkupStops.Xml;
  bool stop = false;
  for (char16_t c : text) stop |= c < 0x40 ? table[c] : (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE;
  return !stop;
}

std::size_t FindZero(std::span<const char16_t> units) {
  std::size_t i = 0;
#ifdef OHM_UNIT_VECTORS
  for (; i + 8 <= units.size(); i += 8) {
    const int zeros = _mm_movemask_epi8(Same(Load(units.data() + i), 0));
    // The mask has two bits per unit, hence the halving: a zero at unit 3 of the block sets bits 6
    // and 7, and 6 / 2 = 3 is added to i.
    if (zeros != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(zeros))) / 2;
  }
#endif
  while (i < units.size() && units[i] != 0) ++i;
  return i;
}

// The units must be ASCII: above 0xFF the vector path saturates while the scalar cast truncates.
// `to` needs room for one byte per unit, and no terminator is added.
void NarrowAscii(TextView ascii, char* to) {
#ifdef OHM_UNIT_VECTORS
  const std::size_t n = ascii.size();
  const char16_t* at = ascii.data();
  if (n >= 8) {
    const auto store = [&](std::size_t i) {
      const Units v = Load(at + i);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(v, v));
    };
    for (std::size_t i = 0; i + 8 <= n; i += 8) store(i);
    // For 11 units this stores bytes 3 to 10, writing 3 to 7 again with the same values and
    // nothing past the end.
    if (n % 8 != 0) store(n - 8);
    return;
  }
  if (n >= 4) {
    const Units v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + n - 4)));
    const Units bytes = _mm_packus_epi16(v, v);
    // The low eight bytes hold the first four characters and then the last four. For 6 units they
    // go to bytes 0 to 3 and 2 to 5, overlapping with equal values.
    const int first = _mm_cvtsi128_si32(bytes);
    const int last = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 4));
    std::memcpy(to, &first, 4);
    std::memcpy(to + n - 4, &last, 4);
    return;
  }
#endif
  for (char16_t c : ascii) *to++ = static_cast<char>(c);
}

}  // namespace ohm
