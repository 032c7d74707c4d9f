/*
 * Checks reading an extended dialog template and copying it with another font, on templates
 * assembled byte by byte in memory. Bytes writes the fields in order and ShellFontDialog puts a
 * whole dialog together from them. Replaced makes the copy, which is read back with
 * ReadDialogTemplate and compared item by item through ItemBytes. A new face has a different
 * length and so moves the items, which must still start on 4-byte boundaries with their content
 * unchanged. Broken templates and unusable fonts must give no result, or a size of 0.
 */
#include "gui/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ohm {
namespace {

// Builds templates the way a resource compiler lays them out.
struct Bytes {
  std::vector<std::uint8_t> B;
  // Stores the low 16 bits, low byte first, and drops the rest. DoubleWord relies on that to write
  // its low half before its high half.
  Bytes& Word(std::uint32_t v) {
    B.push_back(static_cast<std::uint8_t>(v));
    B.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  Bytes& DoubleWord(std::uint32_t v) { return Word(v).Word(v >> 16); }
  // An empty string is a single zero word, the same bytes as a menu or class of "none".
  Bytes& String(const char16_t* s) {
    for (; *s; ++s) Word(*s);
    return Word(0);
  }
  // Pads relative to the start of the vector, so it is right only while the template begins at
  // offset 0.
  Bytes& Align() {
    while (B.size() % 4) B.push_back(0);
    return *this;
  }
  // The padding goes before an item, not after it, so a template ends right at its last item's
  // data. The extra word counts the creation bytes that follow it.
  Bytes& Item(std::uint32_t id, const char16_t* title, std::uint16_t extra = 0) {
    Align().DoubleWord(0).DoubleWord(0).DoubleWord(0x50010000).Word(7).Word(8).Word(50).Word(14).DoubleWord(id);
    Word(0xFFFF).Word(0x0080);  // a button, by its ordinal
    String(title).Word(extra);
    for (std::uint16_t i = 0; i < extra; ++i) B.push_back(static_cast<std::uint8_t>(0xA0 + i));
    return *this;
  }
};

// A dialog as the resource file has them: menu and class none, a caption, the
// shell font, items with texts of odd and even lengths and one with creation data.
Bytes ShellFontDialog(std::uint32_t style = 0x80C800C8, const char16_t* face = u"MS Shell Dlg 2", int items = 3) {
  Bytes t;
  t.Word(1).Word(0xFFFF).DoubleWord(0).DoubleWord(0).DoubleWord(style).Word(static_cast<std::uint32_t>(items));
  t.Word(0).Word(0).Word(195).Word(78);
  t.Word(0).Word(0).String(u"About");
  // Point size and weight are words, italic and charset single bytes: six bytes between the
  // caption and the face.
  t.Word(8).Word(0).B.push_back(0);
  t.B.push_back(1);
  t.String(face);
  const char16_t* titles[] = {u"OK", u"Cancel", u"Log file format:"};
  for (int i = 0; i < items; ++i) t.Item(static_cast<std::uint32_t>(i + 1), titles[i % 3], i == 2 ? 3 : 0);
  return t;
}

// A refused copy has size 0 and comes back as an empty vector.
std::vector<std::uint8_t> Replaced(const std::vector<std::uint8_t>& source, const DialogFont& font) {
  std::vector<std::uint8_t> out(DialogCopyCapacity(source.size()));
  const std::size_t size = ReplaceDialogFont(source, font, out);
  out.resize(size);
  return out;
}

// The bytes from the first item on.
std::vector<std::uint8_t> ItemBytes(const std::vector<std::uint8_t>& t) {
  // The template must be one that ReadDialogTemplate accepts, since the result is dereferenced
  // below.
  const auto facts = ReadDialogTemplate(t);
  // The fixed header takes 26 bytes, up to and including the dialog's width and height.
  std::size_t at = 26;
  auto skip_string = [&] {
    while (t[at] | t[at + 1]) at += 2;
    at += 2;
  };
  // Skipping menu and class as strings works only because both are a lone zero word here; an
  // ordinal would need its own case.
  skip_string();  // menu, class and caption: none, none, text
  skip_string();
  skip_string();
  at += 6;
  skip_string();
  // With "MS Shell Dlg 2" the face ends at byte 78 and the items start at 80; with "Segoe UI" it
  // ends at 66 and they start at 68.
  at = (at + 3) & ~std::size_t{3};
  return {t.begin() + static_cast<std::ptrdiff_t>(at), t.begin() + static_cast<std::ptrdiff_t>(facts->Size)};
}

TEST(DialogTemplateTest, PointsFromLogFontHeights) {
  struct Case {
    int Height, Dpi, Points;
  };
  // Points are the height without its sign times 72 over the dpi: 11 * 72 / 96 = 8.25 gives 8. A
  // dpi of zero or less counts as 96, a tiny height still gives 1 point, and height 0 gives 0.
  const Case cases[] = {
      {-12, 96, 9},  {-18, 144, 9}, {-24, 192, 9}, {-15, 120, 9},  {-11, 96, 8},    {-16, 144, 8},
      {-15, 96, 11}, {12, 96, 9},   {0, 96, 0},    {-12, 0, 9},    {-12, -96, 9},   {-1, 192, 1},
      {-5000, 96, kMaxDialogFontPoints},
  };
  for (const Case& c : cases) EXPECT_EQ(FontPointsFromHeight(c.Height, c.Dpi), c.Points) << c.Height << " " << c.Dpi;
}

TEST(DialogTemplateTest, ReadsTheShellFontTemplate) {
  const Bytes t = ShellFontDialog();
  const auto facts = ReadDialogTemplate(t.B);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->Items, 3);
  EXPECT_EQ(facts->Points, 8);
  EXPECT_EQ(facts->Face, u"MS Shell Dlg 2");
  EXPECT_EQ(facts->Charset, 1);
  EXPECT_EQ(facts->Size, t.B.size());
}

TEST(DialogTemplateTest, TheCopyHasTheNewFontAndTheSameItemsAtAlignedPlaces) {
  struct Case {
    const char16_t* Face;
    const char16_t* Expected;
  };
  // Shorter, odd and even lengths, and a face longer than a LOGFONT holds.
  const Case cases[] = {{u"Segoe UI", u"Segoe UI"},
                        {u"Tahoma", u"Tahoma"},
                        {u"Arial", u"Arial"},
                        {u"A Very Long Face Name Of Forty Characters", u"A Very Long Face Name Of Forty "}};
  const Bytes t = ShellFontDialog();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(Text(c.Face).size()));
    const std::vector<std::uint8_t> copy = Replaced(t.B, {c.Face, 9, 400, true});
    const auto facts = ReadDialogTemplate(copy);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->Face, c.Expected);
    EXPECT_EQ(facts->Points, 9);
    EXPECT_EQ(facts->Weight, 400);
    EXPECT_TRUE(facts->Italic);
    // The requested font carries no charset, so this 1 is the source's own.
    EXPECT_EQ(facts->Charset, 1);
    EXPECT_EQ(facts->Style, 0x80C800C0u);  // DS_FIXEDSYS gone, DS_SETFONT kept
    EXPECT_EQ(facts->Items, 3);
    EXPECT_EQ(ItemBytes(copy), ItemBytes(t.B));
  }
}

TEST(DialogTemplateTest, ATemplateWithoutItemsEndsAtItsFace) {
  const Bytes t = ShellFontDialog(0x80C800C8, u"MS Shell Dlg 2", 0);
  // "Segoe UI" ends at byte 66, not a multiple of 4, so the copy and the reader must agree on the
  // size with no item following.
  const std::vector<std::uint8_t> copy = Replaced(t.B, {u"Segoe UI", 9, 400, false});
  const auto facts = ReadDialogTemplate(copy);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->Items, 0);
  EXPECT_EQ(copy.size(), facts->Size);
}

TEST(DialogTemplateTest, RejectsWhatIsNotAWholeExtendedTemplateWithAFont) {
  const Bytes good = ShellFontDialog();
  std::vector<std::vector<std::uint8_t>> bad;
  // Every proper prefix, from no bytes at all to one byte short, which cuts into the last item's
  // creation data.
  for (std::size_t size = 0; size < good.B.size(); ++size) bad.emplace_back(good.B.begin(), good.B.begin() + size);
  bad.push_back(ShellFontDialog(0x80C80088).B);  // no DS_SETFONT: no font to replace
  std::vector<std::uint8_t> version = good.B;
  version[0] = 2;
  bad.push_back(version);
  std::vector<std::uint8_t> old_form = good.B;  // a plain DLGTEMPLATE starts with its style
  old_form[2] = old_form[3] = 0;
  bad.push_back(old_form);
  std::vector<std::uint8_t> more_items = good.B;
  // Offset 16 is the low byte of the item count: four items promised, three present.
  more_items[16] = 4;
  bad.push_back(more_items);
  // The header asks for a font, but the caption has no zero word, so the search for its end must
  // stop at the end of the buffer.
  Bytes unterminated;
  unterminated.Word(1).Word(0xFFFF).DoubleWord(0).DoubleWord(0).DoubleWord(0x40).Word(0).Word(0).Word(0).Word(1).Word(1);
  unterminated.Word(0).Word(0).Word('A').Word('B');
  bad.push_back(unterminated.B);
  for (const auto& bytes : bad) {
    SCOPED_TRACE(bytes.size());
    EXPECT_FALSE(ReadDialogTemplate(bytes));
    std::vector<std::uint8_t> out(DialogCopyCapacity(bytes.size()), 0xEE);
    EXPECT_EQ(ReplaceDialogFont(bytes, {u"Segoe UI", 9, 400, false}, out), 0u);
  }
}

TEST(DialogTemplateTest, NoCopyWithoutAFaceOrPointsOrRoom) {
  const Bytes t = ShellFontDialog();
  std::vector<std::uint8_t> out(DialogCopyCapacity(t.B.size()));
  EXPECT_EQ(ReplaceDialogFont(t.B, {u"", 9, 400, false}, out), 0u);
  // The explicit length makes this view non-empty, yet its leading null would be read back as an
  // empty face.
  EXPECT_EQ(ReplaceDialogFont(t.B, {TextView(u"\0Segoe", 6), 9, 400, false}, out), 0u);
  EXPECT_EQ(ReplaceDialogFont(t.B, {u"Segoe UI", 0, 400, false}, out), 0u);
  EXPECT_EQ(ReplaceDialogFont(t.B, {u"Segoe UI", kMaxDialogFontPoints + 1, 400, false}, out), 0u);
  // The roomy buffer tells the exact size needed; one byte less must then be refused rather than
  // give a cut copy.
  const std::size_t needed = ReplaceDialogFont(t.B, {u"Segoe UI", 9, 400, false}, out);
  ASSERT_GT(needed, 0u);
  EXPECT_EQ(ReplaceDialogFont(t.B, {u"Segoe UI", 9, 400, false}, std::span(out).first(needed - 1)), 0u);
}

}  // namespace
}  // namespace ohm
