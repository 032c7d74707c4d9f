// Escaping, comma quoting, one-line fields, element names and colour texts of the reports.
#include <gtest/gtest.h>

#include <array>

#include "itemlist/report_escape.h"
#include "itemlist/report_html.h"
#include "xml_parser.h"

namespace ohm::test {
namespace {

// Checks the text helpers of the reports on small tables of input and expected output, first with
// ample room and then with buffers that are just large enough or one unit short. Markup cases go
// through this function, which gives EscapeMarkup a buffer of the stated capacity and verifies the
// guard unit behind it and the terminator at the returned length. A capacity of 0 has no room for
// a terminator, so that check is skipped. Element names are also put into one document for a real
// XML parser.
Text Escaped(TextView text, std::size_t capacity, Markup markup = Markup::kHtml) {
  std::vector<char16_t> out(capacity + 1, u'~');  // one guard unit past the capacity
  const std::size_t n = EscapeMarkup(text, std::span<char16_t>(out.data(), capacity), markup);
  EXPECT_EQ(out[capacity], u'~') << "wrote past the buffer";
  if (capacity > 0) {
    EXPECT_EQ(out[n], u'\0');
  }
  return Text(out.data(), n);
}

TEST(ReportEscape, HtmlReplacesTheFiveMarkupCharactersOnlyAndXmlKeepsToItsCharacters) {
  const struct {
    const char16_t* text;
    const char16_t* html;
    const char16_t* xml;
  } cases[] = {
      {u"a<b>c", u"a&lt;b&gt;c", u"a&lt;b&gt;c"},
      {u"\"&\"", u"&quot;&amp;&quot;", u"&quot;&amp;&quot;"},
      {u"x\ny\r\n", u"x<br>y\r<br>", u"x&#10;y\r&#10;"},
      {u"31.5 \u00B0C 'q' \U0001F50B", u"31.5 \u00B0C 'q' \U0001F50B", u"31.5 \u00B0C 'q' \U0001F50B"},
      {u"tab\t\u007F\u0085", u"tab\t\u007F\u0085", u"tab\t\u007F\u0085"},
      {u"\u0001a\u0008\u000B\u000C\u001Fb\u001B", u"\u0001a\u0008\u000B\u000C\u001Fb\u001B", u"ab"},
      {u"x\xD800y\xDC00z", u"x\xD800y\xDC00z", u"xyz"},
      {u"\xFFFE\xFFFF\xFFFD", u"\xFFFE\xFFFF\xFFFD", u"\xFFFD"},
      {u"", u"", u""},
  };
  // 64 units hold the longest result, so no case is cut. The formats differ in the line feed,
  // which becomes a tag or a character reference, and in the characters XML forbids, which HTML
  // keeps and XML drops.
  for (const auto& c : cases) {
    EXPECT_EQ(Escaped(c.text, 64, Markup::kHtml), c.html) << ToUtf8(c.text);
    EXPECT_EQ(Escaped(c.text, 64, Markup::kXml), c.xml) << ToUtf8(c.text);
  }
}

TEST(ReportEscape, CutsBeforeWhatDoesNotFitWhole) {
  EXPECT_EQ(Escaped(u"ab&cd", 8), u"ab&amp;");
  // "ab&amp;" is 7 units and the terminator the eighth. One unit less and the whole entity goes;
  // the text ends there, and the c and d after it are not pulled forward.
  EXPECT_EQ(Escaped(u"ab&cd", 7), u"ab");
  EXPECT_EQ(Escaped(u"a\U0001F50B", 3), u"a");
  EXPECT_EQ(Escaped(u"abc", 1), u"");
  EXPECT_EQ(Escaped(u"abc", 0), u"");
  EXPECT_EQ(Escaped(u"ab\ncd", 7, Markup::kXml), u"ab");
  EXPECT_EQ(Escaped(u"ab\ncd", 8, Markup::kXml), u"ab&#10;");
  // Dropped characters use no room: a, b and the terminator fill the 3 units exactly.
  EXPECT_EQ(Escaped(u"a\u0001\u0002b", 3, Markup::kXml), u"ab");
  EXPECT_EQ(CutText(u"ab\U0001F50B", 3), u"ab");
  EXPECT_EQ(CutText(u"abc", 8191), u"abc");
}

TEST(ReportEscape, QuotesCommaFieldsWithCommaQuoteOrLineBreak) {
  std::array<char16_t, 64> scratch;
  const struct {
    const char16_t* text;
    const char16_t* field;
  } cases[] = {
      {u"plain text; 5\t%", u"plain text; 5\t%"},
      {u"1,234", u"\"1,234\""},
      {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
      {u"\"", u"\"\"\"\""},
      {u"line\nbreak", u"\"line\nbreak\""},
      {u"return\rhere", u"\"return\rhere\""},
      {u"\r\n\"a\",b", u"\"\r\n\"\"a\"\",b\""},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(CommaField(c.text, scratch), c.field) << ToUtf8(c.text);

  // A cut field keeps its closing quote and never splits a doubled quote.
  EXPECT_EQ(CommaField(u"a,bcdef", std::span<char16_t>(scratch.data(), 6)), u"\"a,b\"");
  // With its quote doubled the field would be 6 units, but a buffer of 6 yields at most 5, so the
  // pair is left out whole and the closing quote still fits.
  EXPECT_EQ(CommaField(u"ab\"cd", std::span<char16_t>(scratch.data(), 6)), u"\"ab\"");
  EXPECT_EQ(CommaField(u"a\nbcdef", std::span<char16_t>(scratch.data(), 6)), u"\"a\nb\"");
  // Too small for even an empty pair of quotes, so the field is empty rather than half quoted.
  EXPECT_EQ(CommaField(u"a,b", std::span<char16_t>(scratch.data(), 2)), u"");
}

TEST(ReportEscape, OneLineFieldsHaveBlanksForTabsAndLineBreaks) {
  // Room for 7 units and a terminator. "abcde" and the blank make 6, and the surrogate pair would
  // need an eighth.
  std::array<char16_t, 8> scratch;
  const struct {
    const char16_t* text;
    const char16_t* field;
  } cases[] = {
      {u"1,234 \"mWh\"", u"1,234 \"mWh\""},
      {u"a\tb", u"a b"},
      {u"a\r\nb\n", u"a  b "},
      {u"\t", u" "},
      {u"abcde\t\U0001F50B", u"abcde "},  // cut to 7 units, never inside the pair
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(OneLineField(c.text, scratch), c.field) << ToUtf8(c.text);
  EXPECT_EQ(OneLineField(u"\tabc", std::span<char16_t>()), u"");
}

TEST(ReportEscape, ElementNamesFromTitlesAreXmlNames) {
  std::array<char16_t, kXmlNameChars> name;
  const struct {
    Text title;
    Text element;
  } cases[] = {
      {u"Battery Information", u"battery_information"},
      {u"Capacity Value", u"capacity_value"},
      {u"A/B\\C (D)", u"a_b_c__d_"},
      {u"\u00C4rger-Zeit.1", u"\u00C4rger-zeit.1"},
      {u"% Capacity", u"__capacity"},
      {u"Rate (mW/h) & \"x\" <y>", u"rate__mw_h_____x___y_"},
      {u"ns:name", u"ns_name"},
      {u"1st", u"_1st"},
      {u"-x", u"_-x"},
      {u".x", u"_.x"},
      {u"\u00B7\u0301x", u"_\u00B7\u0301x"},
      {u"\u00D7\u00F7\u037E", u"___"},
      {u"a\tb\nc\u0001", u"a_b_c_"},
      {u"\U00010400\U000F0000", u"\U00010400_"},
      {u"x\xD800\xDC00", u"x\U00010000"},
      {u"\xDC00x\xD800", u"_x_"},
      {u"", u"_"},
      {Text(300, u'X'), Text(255, u'x')},
      {u"9" + Text(300, u'X'), u"_9" + Text(253, u'x')},
      {Text(254, u'a') + u"\U00010400", Text(254, u'a')},
  };
  // Each name on a line of its own, so that the parser's complaint names it.
  Text document = u"<?xml version=\"1.0\"?>\n<names>\n";
  for (const auto& c : cases) {
    // The same buffer serves all the titles, so the name is copied into the document before the
    // next round overwrites it.
    const TextView element = XmlElementName(c.title, name);
    EXPECT_EQ(element, c.element) << ToUtf8(c.title);
    document += u"<" + Text(element) + u"/>\n";
  }
  document += u"</names>\n";
  if (kXmlParserAvailable) {
    EXPECT_EQ(XmlParserErrors(ToUtf8(document)), "");
  }
}

TEST(ReportEscape, ColourTextIsRedGreenBlue) {
  std::array<char16_t, 7> text;
  EXPECT_EQ(ColourText(0xE0E0E0, text), u"E0E0E0");
  // The lowest byte is red: 0x123456 has red 56, green 34 and blue 12, and the text lists them in
  // that order. For -1 the low 24 bits count, which gives FFFFFF.
  EXPECT_EQ(ColourText(0x123456, text), u"563412");
  EXPECT_EQ(ColourText(0x0000FF, text), u"FF0000");
  EXPECT_EQ(ColourText(-1, text), u"FFFFFF");
}

}  // namespace
}  // namespace ohm::test
