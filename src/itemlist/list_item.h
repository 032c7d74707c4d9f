// The header and operations of every row record of a list.
#pragma once

#include <cstdint>
#include <span>

#include "core/text.h"

namespace ohm {

// Compare's answer that asks for the cell texts to be compared instead.
inline constexpr int kCompareTexts = 255;

class ListItem {
 public:
  virtual ~ListItem() = default;

  // The cell text of a column: written into the buffer (and returned), or text
  // that the row holds itself. Zero-terminated; read only until the next call.
  virtual const char16_t* GetText(int column, std::span<char16_t> buffer) const = 0;
  // The same text with its length: a row that knows it spares the reports a
  // scan of every cell.
  virtual TextView GetTextView(int column, std::span<char16_t> buffer) const {
    const char16_t* text = GetText(column, buffer);
    return text ? TextView(text) : TextView();
  }
  // -1, 0 or 1; kCompareTexts to compare the cell texts instead.
  virtual int Compare(int column, const ListItem& other) const { return kCompareTexts; }
  // Asked of a key record: whether the item matches it.
  virtual bool MatchesKey(const ListItem& item) const { return false; }
  virtual void Cleanup() {}

  std::uint16_t Pending = 0;
  std::int32_t Image = 0;
  std::int32_t Overlay = -1;
};

}  // namespace ohm
