/*
 * Copies an extended dialog template with another font, working on plain bytes without calling
 * Windows. One bounds-checked cursor walks the whole template and notes the offsets of its style,
 * font and items. The copy relies on those offsets: what lies before the font is copied, the new
 * font is written, and the items follow as one block. A template that breaks off early is refused
 * by the walk, before the copy writes a byte.
 */
#include "gui/dialog_template.h"

#include <cstring>

namespace ohm {

namespace {

constexpr std::size_t kHeaderBytes = 26;  // up to the menu
constexpr std::size_t kItemBytes = 24;    // up to the item's class
constexpr std::uint16_t kOrdinal = 0xFFFF;

// Once a read fails, Ok stays false, later reads give 0 and At stops advancing. At never passes
// the end, so Bytes.size() - At cannot wrap.
struct Walk {
  std::span<const std::uint8_t> Bytes;
  std::size_t At = 0;
  bool Ok = true;

  std::uint16_t Word() {
    if (!Ok || Bytes.size() - At < 2) {
      Ok = false;
      return 0;
    }
    const std::uint16_t value = static_cast<std::uint16_t>(Bytes[At] | (Bytes[At + 1] << 8));
    At += 2;
    return value;
  }
  std::uint32_t DoubleWord() {
    const std::uint32_t low = Word();
    return low | (static_cast<std::uint32_t>(Word()) << 16);
  }
  void Skip(std::size_t count) {
    if (!Ok || Bytes.size() - At < count) {
      Ok = false;
      return;
    }
    At += count;
  }
  // A terminated UTF-16 string.
  void String() {
    while (Ok && Word() != 0) {
    }
  }
  // A name or an ordinal (0xFFFF and a number).
  void NameOrOrdinal() {
    // The first word may be the string's own first character or its terminator, so At goes back
    // and String reads it again: an empty name takes 2 bytes, an ordinal 4.
    const std::size_t start = At;
    if (Word() == kOrdinal) {
      Word();
      return;
    }
    At = start;
    String();
  }
  // Counted from the template's start: 26 skips 2 bytes, 28 none.
  void Align() { Skip(((At + 3) & ~std::size_t{3}) - At); }
};

void PutWord(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::optional<DialogTemplateWalk> WalkDialogTemplate(std::span<const std::uint8_t> bytes) {
  Walk walk{bytes};
  DialogTemplateWalk found;
  if (walk.Word() != 1 || walk.Word() != 0xFFFF) return std::nullopt;
  walk.Skip(8);  // help id, extended style
  found.StyleAt = walk.At;
  found.Style = walk.DoubleWord();
  found.Items = walk.Word();
  walk.Skip(8);  // x, y, cx, cy
  if (!walk.Ok || walk.At != kHeaderBytes || !(found.Style & kDialogSetFont)) return std::nullopt;
  walk.NameOrOrdinal();  // menu
  walk.NameOrOrdinal();  // class
  walk.String();         // caption
  found.FontAt = walk.At;
  found.Points = walk.Word();
  found.Weight = walk.Word();
  walk.Skip(2);
  // Must come before the two look-backs below, which index bytes directly.
  if (!walk.Ok) return std::nullopt;
  found.Italic = bytes[walk.At - 2] != 0;
  found.Charset = bytes[walk.At - 1];
  walk.String();
  found.FaceEnd = walk.At;
  found.Size = walk.At;
  for (int i = 0; i < found.Items && walk.Ok; ++i) {
    // Aligned before each item and not after the last, so Size holds no trailing padding.
    walk.Align();
    if (i == 0) found.ItemsAt = walk.At;
    walk.Skip(kItemBytes);
    walk.NameOrOrdinal();  // class
    walk.NameOrOrdinal();  // text
    walk.Skip(walk.Word());  // creation data
    found.Size = walk.At;
  }
  if (!walk.Ok) return std::nullopt;
  if (found.Items == 0) found.ItemsAt = found.Size;
  return found;
}

int FontPointsFromHeight(int height, int dpi) {
  if (height == 0) return 0;
  if (dpi <= 0) dpi = 96;
  const long long pixels = height < 0 ? -static_cast<long long>(height) : height;
  // Rounds to the nearest: 13 pixels at 96 DPI are 9.75 points, and (1872 + 96) / 192 gives 10.
  const long long points = (pixels * 72 * 2 + dpi) / (2LL * dpi);
  if (points < 1) return 1;
  return points > kMaxDialogFontPoints ? kMaxDialogFontPoints : static_cast<int>(points);
}

std::size_t ReplaceDialogFont(std::span<const std::uint8_t> bytes, const DialogFont& font,
                              std::span<std::uint8_t> out) {
  std::size_t face_chars = 0;
  while (face_chars < font.Face.size() && face_chars < kMaxDialogFaceChars && font.Face[face_chars] != 0)
    ++face_chars;
  if (face_chars == 0 || font.Points < 1 || font.Points > kMaxDialogFontPoints) return 0;
  const std::optional<DialogTemplateWalk> walked = WalkDialogTemplate(bytes);
  if (!walked) return 0;
  const DialogTemplateWalk& layout = *walked;
  // The 6 bytes are points, weight, italic and charset. With FontAt 32 and a face of 9 characters,
  // the face ends at 58 and the items start at 60.
  const std::size_t face_end = layout.FontAt + 6 + 2 * (face_chars + 1);
  const std::size_t items_at = (face_end + 3) & ~std::size_t{3};
  const std::size_t items = layout.Size - layout.ItemsAt;
  const std::size_t total = layout.Items == 0 ? face_end : items_at + items;
  if (out.size() < total) return 0;

  std::uint8_t* to = out.data();
  std::memcpy(to, bytes.data(), layout.FontAt);
  const std::uint32_t style = layout.Style & ~kDialogFixedSys;
  PutWord(to + layout.StyleAt, style);
  PutWord(to + layout.StyleAt + 2, style >> 16);
  PutWord(to + layout.FontAt, static_cast<std::uint32_t>(font.Points));
  PutWord(to + layout.FontAt + 2, static_cast<std::uint32_t>(font.Weight < 0 ? 0 : font.Weight));
  to[layout.FontAt + 4] = font.Italic ? 1 : 0;
  to[layout.FontAt + 5] = layout.Charset;
  std::size_t at = layout.FontAt + 6;
  for (std::size_t i = 0; i < face_chars; ++i, at += 2) PutWord(to + at, font.Face[i]);
  PutWord(to + at, 0);
  if (layout.Items == 0) return total;
  std::memset(to + face_end, 0, items_at - face_end);
  // Both offsets are multiples of 4, so each item keeps its alignment and none has to be read
  // again.
  std::memcpy(to + items_at, bytes.data() + layout.ItemsAt, items);
  return total;
}

}  // namespace ohm
