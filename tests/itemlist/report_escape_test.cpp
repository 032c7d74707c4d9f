// Escaping, comma quoting, element names and colour texts of the reports.
#include <gtest/gtest.h>

#include <array>

#include "itemlist/report_escape.h"
#include "itemlist/report_html.h"

namespace ohm::test {
namespace {

Text Escaped(TextView text, std::size_t capacity) {
  std::vector<char16_t> out(capacity + 1, u'~');  // one guard unit past the capacity
  const std::size_t n = EscapeMarkup(text, std::span<char16_t>(out.data(), capacity));
  EXPECT_EQ(out[capacity], u'~') << "wrote past the buffer";
  if (capacity > 0) {
    EXPECT_EQ(out[n], u'\0');
  }
  return Text(out.data(), n);
}

TEST(ReportEscape, ReplacesTheFiveMarkupCharactersOnly) {
  const struct {
    const char16_t* text;
    const char16_t* escaped;
  } cases[] = {
      {u"a<b>c", u"a&lt;b&gt;c"},
      {u"\"&\"", u"&quot;&amp;&quot;"},
      {u"x\ny\r\n", u"x<br>y\r<br>"},
      {u"31.5 \u00B0C 'q' \U0001F50B", u"31.5 \u00B0C 'q' \U0001F50B"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Escaped(c.text, 64), c.escaped) << ToUtf8(c.text);
}

TEST(ReportEscape, CutsBeforeWhatDoesNotFitWhole) {
  EXPECT_EQ(Escaped(u"ab&cd", 8), u"ab&amp;");
  EXPECT_EQ(Escaped(u"ab&cd", 7), u"ab");
  EXPECT_EQ(Escaped(u"a\U0001F50B", 3), u"a");
  EXPECT_EQ(Escaped(u"abc", 1), u"");
  EXPECT_EQ(Escaped(u"abc", 0), u"");
  EXPECT_EQ(CutText(u"ab\U0001F50B", 3), u"ab");
  EXPECT_EQ(CutText(u"abc", 8191), u"abc");
}

TEST(ReportEscape, QuotesCommaFieldsWithCommaOrQuote) {
  std::array<char16_t, 64> scratch;
  const struct {
    const char16_t* text;
    const char16_t* field;
  } cases[] = {
      {u"plain text; 5\t%", u"plain text; 5\t%"},
      {u"1,234", u"\"1,234\""},
      {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
      {u"\"", u"\"\"\"\""},
      {u"line\nbreak", u"line\nbreak"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(CommaField(c.text, scratch), c.field) << ToUtf8(c.text);

  // A cut field keeps its closing quote and never splits a doubled quote.
  EXPECT_EQ(CommaField(u"a,bcdef", std::span<char16_t>(scratch.data(), 6)), u"\"a,b\"");
  EXPECT_EQ(CommaField(u"ab\"cd", std::span<char16_t>(scratch.data(), 6)), u"\"ab\"");
  EXPECT_EQ(CommaField(u"a,b", std::span<char16_t>(scratch.data(), 2)), u"");
}

TEST(ReportEscape, ElementNamesFromTitles) {
  std::array<char16_t, kXmlNameChars> name;
  const struct {
    const char16_t* title;
    const char16_t* element;
  } cases[] = {
      {u"Battery Information", u"battery_information"},
      {u"% Capacity", u"%_capacity"},
      {u"Capacity Value", u"capacity_value"},
      {u"A/B\\C (D)", u"a_b_c__d_"},
      {u"\u00C4rger-Zeit.1", u"\u00C4rger-zeit.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlElementName(c.title, name), c.element) << ToUtf8(c.title);
  EXPECT_EQ(XmlElementName(Text(300, u'X'), name), Text(255, u'x'));
}

TEST(ReportEscape, ColourTextIsRedGreenBlue) {
  std::array<char16_t, 7> text;
  EXPECT_EQ(ColourText(0xE0E0E0, text), u"E0E0E0");
  EXPECT_EQ(ColourText(0x123456, text), u"563412");
  EXPECT_EQ(ColourText(0x0000FF, text), u"FF0000");
  EXPECT_EQ(ColourText(-1, text), u"FFFFFF");
}

}  // namespace
}  // namespace ohm::test
