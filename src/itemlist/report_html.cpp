// Formats 5 and 6, the battery page head and foot, and the list's cell colours.
#include "itemlist/report_html.h"

#include <algorithm>
#include <iterator>

#include "core/format.h"
#include "itemlist/report_escape.h"
#include "itemlist/report_units.h"
#include "itemlist/report_writers.h"
#include "lang/language_settings.h"
#include "lang/load_text.h"

namespace ohm {

namespace {

constexpr std::uint32_t kCreatedByText = 6;
constexpr char16_t kNbsp[] = u"&nbsp;";

// Views the text just formatted into the work buffer. It has to be appended before the same buffer
// is formatted into again.
TextView Line(std::span<char16_t> line, std::size_t length) { return TextView(line.data(), length); }

// The escaped cell as the HTML formats write it: after the list's hook, with
// "&nbsp;" after an empty text or one that begins with a blank.
TextView HtmlCell(ItemList& list, const ListItem& item, int column) {
  // The returned view points into this work buffer, so a caller must append one cell before it
  // asks for the next.
  std::span<char16_t> cell = list.WorkBuffer(kEscapeBuffer);
  if (cell.empty()) return {};
  EscapeMarkup(CellText(list, item, column), cell, Markup::kHtml);
  list.AdjustHtmlCell(cell, item, column);
  // The length from EscapeMarkup is not used, because the hook may have lengthened or shortened
  // the text in place; the terminator decides.
  std::size_t length = FindZero(cell.first(cell.size() - 1));
  // std::size(kNbsp) is 7 with its terminator, so the test leaves room for that too, while the
  // length grows by 6. An empty cell becomes 6 units long; a cell too full for the addition stays
  // as it is.
  if ((length == 0 || cell[0] == u' ') && length + std::size(kNbsp) <= cell.size()) {
    std::copy(std::begin(kNbsp), std::end(kNbsp), cell.begin() + static_cast<std::ptrdiff_t>(length));
    length += std::size(kNbsp) - 1;
  }
  return TextView(cell.data(), length);
}

// The markup that a CellStyle puts around the cell text.
struct CellMarkup {
  // Left unset on purpose of OpenLength, which alone says how much is valid. The longest opening,
  // a ten-digit size with a colour and bold, is 43 units, so 64 hold it with its terminator.
  char16_t Open[64];
  std::size_t OpenLength = 0;
  TextView Close;
  TextView OpenText() const { return TextView(Open, OpenLength); }
};

void MarkupOf(const CellStyle& style, CellMarkup& markup) {
  // A text colour of -1 and a font size of zero or less mean "not set"; black is colour 0 and
  // therefore does get a font tag.
  const bool font = style.TextColour != -1 || style.FontSize > 0;
  if (!font && !style.Bold) return;  // most cells: no markup at all
  std::size_t n = 0;
  if (font) {
    n += FormatInto(markup.Open + n, std::size(markup.Open) - n, u"<font");
    if (style.FontSize > 0) n += FormatInto(markup.Open + n, std::size(markup.Open) - n, u" size=\"%d\"", style.FontSize);
    if (style.TextColour != -1) {
      char16_t colour[7];
      n += FormatInto(markup.Open + n, std::size(markup.Open) - n, u" color=\"#%s\"", ColourText(style.TextColour, colour));
    }
    n += FormatInto(markup.Open + n, std::size(markup.Open) - n, u">");
  }
  if (style.Bold) n += FormatInto(markup.Open + n, std::size(markup.Open) - n, u"<b>");
  markup.OpenLength = n;
  // Closes in the reverse order of opening: the bold tag is written inside the font tag, so it
  // ends first.
  markup.Close = style.Bold ? (font ? u"</b></font>" : u"</b>") : (font ? u"</font>" : u"");
}

// The opening and closing font tags of titles, empty when the list gives no title colour.
struct TitleFont {
  char16_t Open[32] = {};
  const char16_t* Close = u"";
};

void TitleFontOf(ItemList& list, TitleFont& font) {
  const std::int32_t colour = list.TitleTextColour();
  // Both tags stay empty strings here, so the callers can put them around a title without testing
  // for a colour.
  if (colour == -1) return;
  char16_t text[7];
  FormatInto(font.Open, std::size(font.Open), u"<font color=\"%s\">", ColourText(colour, text));
  font.Close = u"</font>";
}

// A row's cell backgrounds as colour texts. Neighbouring cells mostly share
// their colour, so its text is made again only when the colour changes.
class BackgroundTexts {
 public:
  TextView Of(std::int32_t colour) {
    // made_ covers the first call: colour_ starts at 0, so a first black cell would otherwise
    // match it and return text_ before anything was written there.
    if (!made_ || colour != colour_) {
      ColourText(colour, text_);
      colour_ = colour;
      made_ = true;
    }
    // The view shows text_ itself, so a call with another colour changes what an earlier view
    // reads. The row loops use each view up before the next call.
    return TextView(text_, 6);
  }

 private:
  char16_t text_[7];
  std::int32_t colour_ = 0;
  bool made_ = false;
};

TextView HtmlWidthOf(const ColumnDef& def) {
  // The search ends at the array's own end, so a width that fills the array without a terminator
  // is still read within bounds.
  const auto end = std::find(std::begin(def.HtmlWidth), std::end(def.HtmlWidth), u'\0');
  return TextView(def.HtmlWidth, static_cast<std::size_t>(end - std::begin(def.HtmlWidth)));
}

void TableHead(ItemList& list, ReportBytes& out) {
  std::span<char16_t> line = list.WorkBuffer(kLineBuffer);
  char16_t row_attribute[32] = {};
  // Without a title cell colour the attribute stays an empty string, and the row tag below comes
  // out plain.
  if (const std::int32_t colour = list.TitleCellColour(); colour != -1) {
    char16_t text[7];
    FormatInto(row_attribute, std::size(row_attribute), u" bgcolor=\"%s\"", ColourText(colour, text));
  }
  TitleFont font;
  TitleFontOf(list, font);
  out.Append(Line(line, FormatInto(line.data(), line.size(), u"<table border=\"1\" cellpadding=\"5\"><tr%s>\r\n",
                                   row_attribute)));
  for (int column : list.VisibleColumns()) {
    const ListColumn& def = list.Column(column);
    const TextView width = HtmlWidthOf(def.Def);
    char16_t width_attribute[16] = {};
    if (!width.empty()) FormatInto(width_attribute, std::size(width_attribute), u" width=\"%s\"", width);
    out.Append(Line(line, FormatInto(line.data(), line.size(), u"<th%s>%s%s%s\r\n", width_attribute, font.Open,
                                     def.Title, font.Close)));
  }
}

void HorizontalRow(ItemList& list, ReportBytes& out, const ListItem& item) {
  std::span<char16_t> line = list.WorkBuffer(kLineBuffer);
  out.Append(u"<tr>");
  const std::span<const int> visible = list.VisibleColumns();
  BackgroundTexts backgrounds;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const int column = visible[i];
    CellStyle style;
    // Passes the position among the visible columns, not the column's index, so the background
    // follows the place in the row when columns are hidden or reordered.
    list.CellColours(kReportHtmlHorizontal, static_cast<int>(i), item, style);
    const TextView background = backgrounds.Of(style.Background);
    const TextView cell = HtmlCell(list, item, column);
    CellMarkup markup;
    MarkupOf(style, markup);
    const bool nowrap = list.Column(column).Def.NoWrap;
    // The usual way, straight from the pieces without formatting. A white, unstyled cell holding 5
    // gives <td bgcolor=#FFFFFF>5. The piece list and the format below must spell the same text,
    // or a cell's markup would depend on its length.
    if (out.AppendLine({u"<td bgcolor=#", background, nowrap ? u" nowrap>" : u">", markup.OpenText(), cell,
                        markup.Close},
                       line.size()))
      continue;
    // Reached only when the pieces exceed line.size() - 1 units; formatting into the line buffer
    // then cuts the cell to what fits.
    const char16_t* format = nowrap ? u"<td bgcolor=#%s nowrap>%s%s%s" : u"<td bgcolor=#%s>%s%s%s";
    out.Append(
        Line(line, FormatInto(line.data(), line.size(), format, background, markup.OpenText(), cell, markup.Close)));
  }
  out.Append(u"\r\n");
}

// Writes a complete table for one item, a row per visible column with the title on the left. That
// is why the page head opens no table for this format.
void VerticalTable(ItemList& list, ReportBytes& out, const ListItem& item) {
  std::span<char16_t> line = list.WorkBuffer(kLineBuffer);
  char16_t title_attribute[51] = {};
  if (const std::int32_t colour = list.TitleCellColour(); colour != -1) {
    char16_t text[7];
    FormatInto(title_attribute, std::size(title_attribute), u" bgcolor=\"%s\"", ColourText(colour, text));
  }
  TitleFont font;
  TitleFontOf(list, font);
  out.Append(u"<table border=\"1\" cellpadding=\"5\">\r\n");
  const std::span<const int> visible = list.VisibleColumns();
  BackgroundTexts backgrounds;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const int column = visible[i];
    // Governs the value cell only; the title cell carries nowrap in every row.
    const TextView nowrap = list.Column(column).Def.NoWrap ? u" nowrap" : u"";
    CellStyle style;
    list.CellColours(kReportHtmlVertical, static_cast<int>(i), item, style);
    const TextView background = backgrounds.Of(style.Background);
    const TextView cell = HtmlCell(list, item, column);
    CellMarkup markup;
    MarkupOf(style, markup);
    // Same scheme as in HorizontalRow: the pieces go out directly when they fit in one line, and
    // the format below has to match them piece by piece.
    if (out.AppendLine({u"<tr><td", title_attribute, u" nowrap><b>", font.Open, list.Column(column).Title, font.Close,
                        u"</b><td bgcolor=#", background, nowrap, u">", markup.OpenText(), cell, markup.Close,
                        u"\r\n"},
                       line.size()))
      continue;
    out.Append(Line(line, FormatInto(line.data(), line.size(),
                                     u"<tr><td%s nowrap><b>%s%s%s</b><td bgcolor=#%s%s>%s%s%s\r\n", title_attribute,
                                     font.Open, list.Column(column).Title, font.Close, background, nowrap,
                                     markup.OpenText(), cell, markup.Close)));
  }
  out.Append(u"</table><p>");
  out.Append(u"\r\n");
}

}  // namespace

TextView ColourText(std::int32_t colour, std::span<char16_t, 7> out) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  // A ColorRef keeps red in its lowest byte, while HTML wants red first, so the parts are taken
  // out one by one: 0xC00000 becomes 0000C0, a dark blue.
  const auto value = static_cast<ColorRef>(colour);
  const unsigned parts[] = {RedOf(value), GreenOf(value), BlueOf(value)};
  for (std::size_t i = 0; i < 3; ++i) {
    out[2 * i] = kHex[(parts[i] >> 4) & 0xF];
    out[2 * i + 1] = kHex[parts[i] & 0xF];
  }
  out[6] = u'\0';
  return TextView(out.data(), 6);
}

bool WriteHtmlItem(ItemList& list, OutputFile& file, const ListItem& item, ReportFormat format) {
  ReportBytes out = PieceBytes(list, file);
  if (format == kReportHtmlHorizontal) {
    HorizontalRow(list, out, item);
  } else if (format == kReportHtmlVertical) {
    VerticalTable(list, out, item);
  } else {
    // For another format nothing has been appended yet, so the file gets no bytes from this item.
    return false;
  }
  return out.Flush();
}

// Opens what WriteBatteryPageFoot closes, so both need the same format and the same reading
// direction. Items go between the two calls; in the horizontal format their rows land in the table
// that TableHead opens.
void WriteBatteryPageHead(ItemList& list, OutputFile& file, ReportFormat format) {
  ReportBytes out = PieceBytes(list, file);
  std::span<char16_t> meta = list.WorkBuffer(kEscapeBuffer);
  std::span<char16_t> line = list.WorkBuffer(kLineBuffer);
  const LanguageSettings& language = Language();
  TextView meta_text;
  // With no charset, or no buffer to build it in, meta_text stays empty and the head simply lacks
  // the meta tag.
  if (!language.Charset.empty() && !meta.empty()) {
    meta_text = TextView(meta.data(), FormatInto(meta.data(), meta.size(),
                                                 u"<meta http-equiv='content-type' content='text/html;charset=%s'>",
                                                 language.Charset));
  }
  // For a right-to-left language the whole page sits in one cell of an outer table, which the foot
  // ends.
  const TextView opening = language.Rtl ? u"<table dir=\"rtl\"><tr><td>\r\n" : u"";
  const char16_t* title = list.Title();
  out.Append(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n");
  out.Append(Line(line, FormatInto(line.data(), line.size(),
                                   u"<html><head>%s<title>%s</title></head>\r\n<body>\r\n%s <h3>%s</h3>\r\n",
                                   meta_text, title, opening, title)));
  out.Append(Line(line, FormatInto(line.data(), line.size(), u"<br><h4>%s <a href=\"", LoadText(kCreatedByText))));
  // Appended on its own between two formatted lines, so the line buffer's size cannot cut the
  // address.
  out.Append(kCreditAddress);
  out.Append(Line(line, FormatInto(line.data(), line.size(), u"\" target=\"newwin\">%s</a></h4><p>", u"Ohmbrook")));
  // Reuses the line work buffer; by now the text formatted above has been copied out by Append.
  if (format == kReportHtmlHorizontal) TableHead(list, out);
  out.Flush();
}

void WriteBatteryPageFoot(ItemList& list, OutputFile& file, ReportFormat format) {
  ReportBytes out = PieceBytes(list, file);
  // The inner list table ends before the outer right-to-left one, the reverse of the order in the
  // head.
  if (format == kReportHtmlHorizontal) out.Append(u"</table>\r\n");
  if (Language().Rtl) out.Append(u"</table>");
  out.Append(u"\r\n</body></html>");
  out.Flush();
}

void ItemList::CellColours(ReportFormat format, int position, const ListItem& item, CellStyle& style) {
  const ColorRef* table = CellColourTable();
  const int count = CellColourCount();
  // A null table or a count that is not positive becomes an empty span, so no pointer is read in
  // that case.
  const std::span<const ColorRef> stops =
      (table != nullptr && count > 0) ? std::span<const ColorRef>(table, static_cast<std::size_t>(count))
                                      : std::span<const ColorRef>();
  // The last position is the visible count less one: with five visible columns, positions run from
  // 0 to 4 and the last argument pair is (position, 4).
  style.Background = static_cast<std::int32_t>(
      InterpolateColor(position, static_cast<int>(VisibleColumns().size()) - 1, stops));
  // Both values mean "not set" to MarkupOf, so cells coloured here get a background but no font
  // tag.
  style.TextColour = -1;
  style.FontSize = -1;
}

const ColorRef* ItemList::CellColourTable() {
  // Static, so the pointer handed out stays valid after the return. It holds a single colour, and
  // CellColours reads as many entries as CellColourCount reports, so the two must agree.
  static constexpr ColorRef kWhite[] = {0xFFFFFF};
  return kWhite;
}

}  // namespace ohm
