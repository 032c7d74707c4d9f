// Formats 1 to 4: plain text, tab-delimited, tabular and comma-delimited.
#include "core/format.h"
#include "itemlist/report_escape.h"
#include "itemlist/report_writers.h"

namespace ohm {

namespace {

constexpr char16_t kRule[] = u"==================================================\r\n";
constexpr char16_t kLineEnd[] = u"\r\n";

TextView Formatted(std::span<char16_t> line, std::size_t length) { return TextView(line.data(), length); }

// Each visible column gives one line, its title padded to 18 units and then its text. AppendLine
// joins the pieces directly; when it returns false, FormatInto builds the line in kLineBuffer
// instead.
void PlainText(ItemList& list, ReportBytes& out, const ListItem& item) {
  std::span<char16_t> line = list.WorkBuffer(kLineBuffer);
  out.Append(kRule);
  for (int column : list.VisibleColumns()) {
    const TextView text = CellText(list, item, column);
    const TextView title = list.Column(column).Title;
    // A title of 4 units gets 14 blanks, one of 20 gets none. The comparison is needed because the
    // sizes are unsigned: 18 - 20 would wrap to a huge count.
    if (out.AppendLine({title, Blanks(title.size() < 18 ? 18 - title.size() : 0), u": ", text, kLineEnd},
                       line.size()))
      continue;
    out.Append(Formatted(line, FormatInto(line.data(), line.size(), u"%-18s: %s\r\n", title, text)));
  }
  out.Append(kRule);
  out.Append(kLineEnd);
}

// A tab or line break inside a text would end its field or its row early.
TextView TabField(ItemList& list, TextView text) { return OneLineField(text, list.WorkBuffer(kEscapeBuffer)); }

// A tab follows every field, the last one too, as in WriteTitleLine, so titles and cells stay in
// step.
void TabDelimited(ItemList& list, ReportBytes& out, const ListItem& item) {
  const std::span<char16_t> scratch = list.WorkBuffer(kEscapeBuffer);
  for (int column : list.VisibleColumns()) {
    out.AppendOneLine(CellText(list, item, column), scratch);
    out.Append(u"\t");
  }
  out.Append(kLineEnd);
}

void Tabular(ItemList& list, ReportBytes& out, const ListItem& item) {
  std::span<char16_t> line = list.WorkBuffer(kLineBuffer);
  const std::span<char16_t> scratch = list.WorkBuffer(kEscapeBuffer);
  for (int column : list.VisibleColumns()) {
    const int width = list.Column(column).Def.TextWidth;
    const TextView text = CellText(list, item, column);
    const auto units = static_cast<std::size_t>(width);
    // The sign is tested as well because a negative width cast to size_t is huge. A width outside
    // these limits goes to FormatInto below.
    if (width >= 0 && units <= kMaxBlanks && units + 2 <= line.size() && units < scratch.size()) {
      // "%-w.ws ": cut to the width (a pair stays whole), padded to it, a
      // blank. Blanks for line breaks keep the length, so cutting first is the same.
      const TextView cut = CutText(text, units);
      out.AppendOneLine(cut, scratch);
      // At width 10 a text of 4 units gets 6 blanks here, then the separating one. The subtraction
      // relies on CutText returning at most `units` units.
      out.Append(Blanks(units - cut.size()));
      out.Append(u" ");
      continue;
    }
    char16_t field[32];
    // The width serves as padding and as precision: 300 gives "%-300.300s ". Two int values of at
    // most 11 characters each make 27 units and a terminator, which fit the 32.
    FormatInto(field, std::size(field), u"%%-%d.%ds ", width, width);
    out.Append(Formatted(line, FormatInto(line.data(), line.size(), field, TabField(list, text))));
  }
  out.Append(kLineEnd);
}

void CommaDelimited(ItemList& list, ReportBytes& out, const ListItem& item) {
  const std::span<char16_t> scratch = list.WorkBuffer(kEscapeBuffer);
  bool first = true;
  for (int column : list.VisibleColumns()) {
    // The comma goes before each field but the first, so the row does not end in a separator.
    if (!first) out.AppendAscii(",");
    first = false;
    out.AppendCommaField(CellText(list, item, column), scratch);
  }
  out.AppendAscii("\r\n");
}

}  // namespace

// The view may lie in kCellBuffer, so use it up before asking for the next cell, and keep scratch
// text in another work buffer.
TextView CellText(ItemList& list, const ListItem& item, int column) {
  return CutText(item.GetTextView(column, list.WorkBuffer(kCellBuffer)), kReportLineChars);
}

// An unknown format returns false before anything is appended. Otherwise the result is that of the
// final Flush, which WriteReport takes as the outcome of the item.
bool WriteTextItem(ItemList& list, OutputFile& file, const ListItem& item, ReportFormat format) {
  ReportBytes out = PieceBytes(list, file);
  switch (format) {
    case kReportPlainText: PlainText(list, out, item); break;
    case kReportTabDelimited: TabDelimited(list, out, item); break;
    case kReportTabular: Tabular(list, out, item); break;
    case kReportCommaDelimited: CommaDelimited(list, out, item); break;
    default: return false;
  }
  return out.Flush();
}

// Formats 1 and 3 return before any output is built. Separators follow the row writers: columns A
// and B give A, tab, B, tab in format 2 and A,B in format 4. The result of Flush is dropped.
void WriteTitleLine(ItemList& list, OutputFile& file, ReportFormat format) {
  if (format != kReportTabDelimited && format != kReportCommaDelimited) return;
  ReportBytes out = PieceBytes(list, file);
  bool first = true;
  for (int column : list.VisibleColumns()) {
    const TextView title = CutText(list.Column(column).Title, kReportLineChars);
    if (format == kReportTabDelimited) {
      out.AppendOneLine(title, list.WorkBuffer(kEscapeBuffer));
      out.Append(u"\t");
    } else {
      if (!first) out.AppendAscii(",");
      out.AppendCommaField(title, list.WorkBuffer(kEscapeBuffer));
    }
    first = false;
  }
  if (format == kReportTabDelimited) {
    out.Append(kLineEnd);
  } else {
    out.AppendAscii("\r\n");
  }
  out.Flush();
}

}  // namespace ohm
