// A small well-formedness checker for the reports' XML: a declaration, then
// elements without attributes whose content is characters, the five
// predefined entities and character references. Names follow the XML name
// grammar without the colon, as a namespace-aware parser reads them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "core/text.h"

namespace xml_check {

// Checks UTF-16 text by recursive descent and answers only true or false. Checker's private
// readers share one cursor, i_, and move it past what they accept, testing characters against the
// inclusive ranges given to In. A reader that fails may leave the cursor advanced, so a failure
// has to end the whole check. The cursor is never rewound either, which is why the two functions
// at the end build a new Checker per call. The text is viewed, not copied, and must outlive the
// check.
struct Range {
  char32_t first;
  char32_t last;
};

inline bool In(char32_t c, std::initializer_list<Range> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [c](Range r) { return c >= r.first && c <= r.last; });
}

inline bool IsNameStart(char32_t c) {
  return In(c, {{'A', 'Z'}, {'_', '_'}, {'a', 'z'}, {0xC0, 0xD6}, {0xD8, 0xF6}, {0xF8, 0x2FF}, {0x370, 0x37D},
                {0x37F, 0x1FFF}, {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF}, {0x3001, 0xD7FF},
                {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF}});
}

// Digits, '-' and '.' are accepted here but not at the start: "a1" is a name, "1a" is not.
inline bool IsNameChar(char32_t c) {
  return IsNameStart(c) || In(c, {{'-', '-'}, {'.', '.'}, {'0', '9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}});
}

// The gap from 0xD800 to 0xDFFF makes a lone surrogate, which Peek passes on unchanged, fail here.
inline bool IsChar(char32_t c) {
  return In(c, {{0x9, 0xA}, {0xD, 0xD}, {0x20, 0xD7FF}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF}});
}

class Checker {
 public:
  explicit Checker(ohm::TextView text) : s_(text) {}

  bool Document() {
    // The declaration may be absent; when present, only its closing "?>" is looked for and its
    // contents are not checked.
    if (Take(u"<?xml")) {
      const std::size_t end = s_.find(u"?>", i_);
      if (end == ohm::TextView::npos) return false;
      i_ = end + 2;
    }
    SkipBlanks();
    if (!Element(0)) return false;
    SkipBlanks();
    // Anything left after the root element, such as a second root, fails.
    return i_ == s_.size();
  }

  // The whole text is one name.
  bool Name() {
    ohm::TextView name;
    return ReadName(name) && i_ == s_.size();
  }

 private:
  // The code point at i_ and its length; a lone surrogate is returned as itself.
  char32_t Peek(std::size_t& units) const {
    // Callers make sure that i_ is inside the text before they call.
    const char16_t c = s_[i_];
    units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i_ + 1 < s_.size() && s_[i_ + 1] >= 0xDC00 && s_[i_ + 1] <= 0xDFFF) {
      units = 2;
      // For example, 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s_[i_ + 1]) - 0xDC00);
    }
    return c;
  }

  bool Take(ohm::TextView word) {
    // Near the end substr returns fewer units, which then compare unequal, so no length test is
    // needed.
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  void SkipBlanks() {
    while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t' || s_[i_] == u'\r' || s_[i_] == u'\n')) ++i_;
  }

  bool ReadName(ohm::TextView& name) {
    const std::size_t start = i_;
    std::size_t units = 0;
    if (i_ >= s_.size() || !IsNameStart(Peek(units))) return false;
    i_ += units;
    while (i_ < s_.size() && IsNameChar(Peek(units))) i_ += units;
    name = s_.substr(start, i_ - start);
    return true;
  }

  bool Reference() {
    // The cursor is on the '&' here, so the body starts one unit later and stops before the ';'.
    const std::size_t end = s_.find(u';', i_);
    if (end == ohm::TextView::npos) return false;
    const ohm::TextView body = s_.substr(i_ + 1, end - i_ - 1);
    i_ = end + 1;
    for (ohm::TextView known : {u"lt", u"gt", u"amp", u"quot", u"apos"}) {
      if (body == known) return true;
    }
    if (body.size() < 2 || body[0] != u'#') return false;
    const bool hex = body[1] == u'x';
    const ohm::TextView digits = body.substr(hex ? 2 : 1);
    // Eight digits at most keep the value within 32 bits: the largest is 0xFFFFFFFF in hex.
    if (digits.empty() || digits.size() > 8) return false;
    char32_t value = 0;
    for (char16_t d : digits) {
      int v = -1;
      if (d >= u'0' && d <= u'9') v = d - u'0';
      else if (hex && d >= u'a' && d <= u'f') v = d - u'a' + 10;
      else if (hex && d >= u'A' && d <= u'F') v = d - u'A' + 10;
      if (v < 0) return false;
      // For "#x41" this goes 4, then 4 * 16 + 1 = 65.
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(v);
    }
    return IsChar(value);
  }

  bool Element(int depth) {
    ohm::TextView name;
    // The root has depth 0, so 17 nested levels pass; the limit bounds the recursion.
    if (depth > 16 || !Take(u"<") || !ReadName(name)) return false;
    SkipBlanks();
    if (Take(u"/>")) return true;
    if (!Take(u">")) return false;
    while (i_ < s_.size()) {
      // Tested before the single '<', or an end tag would be parsed as a child element and fail.
      if (s_.substr(i_, 2) == u"</") break;
      if (s_[i_] == u'<') {
        if (!Element(depth + 1)) return false;
      } else if (s_[i_] == u'&') {
        if (!Reference()) return false;
      } else {
        // XML forbids this sequence in character data, even though a '>' alone is allowed.
        if (s_.substr(i_, 3) == u"]]>") return false;
        std::size_t units = 0;
        if (!IsChar(Peek(units))) return false;
        i_ += units;
      }
    }
    ohm::TextView end_name;
    // Text that ran out before an end tag fails at the first Take.
    if (!Take(u"</") || !ReadName(end_name) || end_name != name) return false;
    SkipBlanks();
    return Take(u">");
  }

  ohm::TextView s_;
  std::size_t i_ = 0;
};

inline bool IsWellFormed(ohm::TextView document) { return Checker(document).Document(); }
inline bool IsName(ohm::TextView name) { return Checker(name).Name(); }

}  // namespace xml_check
