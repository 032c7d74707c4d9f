// Format 7: one "item" element per row, child elements named after the
// untranslated column titles, so that the names do not follow the language file.
#include <algorithm>
#include <array>

#include "core/format.h"
#include "itemlist/report_escape.h"
#include "itemlist/report_writers.h"
#include "platform/files.h"

namespace ohm {

namespace {

// The head line of the root element is at most 255 characters long.
constexpr std::size_t kXmlHeadLineChars = 256;

TextView RootTitle(ItemList& list) {
  const char16_t* title = list.UntranslatedTitle();
  return title ? TextView(title) : TextView();
}

}  // namespace

bool WriteXmlItem(ItemList& list, OutputFile& file, const ListItem& item) {
  ReportBytes out = PieceBytes(list, file);
  std::span<char16_t> line = list.WorkBuffer(kLineBuffer);
  std::span<char16_t> cell = list.WorkBuffer(kEscapeBuffer);
  out.Append(u"<item>\r\n");
  for (int column : list.VisibleColumns()) {
    const TextView element = list.Column(column).XmlName;
    // The text is cut so that the line keeps its end tag: a cut tag is no XML.
    const std::size_t tags = 2 * element.size() + 7;  // < > </ > CR LF
    const std::span<char16_t> room = cell.first(std::min(cell.size(), line.size() > tags ? line.size() - tags : 0));
    if (!room.empty()) {
      // The line holds at most room.size() - 1 units of text, so it always fits.
      out.Append(u"<");
      out.Append(element);
      out.Append(u">");
      out.AppendMarkup(CellText(list, item, column), room, Markup::kXml);
      out.Append(u"</");
      out.Append(element);
      out.Append(u">\r\n");
      continue;
    }
    out.Append(TextView(line.data(), FormatInto(line.data(), line.size(), u"<%s></%s>\r\n", element, element)));
  }
  out.Append(u"</item>\r\n");
  return out.Flush();
}

void ItemList::WriteXmlHead(OutputFile& file) {
  ReportBytes out = PieceBytes(*this, file);
  std::array<char16_t, kXmlNameChars> name;
  std::array<char16_t, kXmlHeadLineChars> line;
  out.Append(u"<?xml version=\"1.0\" ?>\r\n");
  out.Append(TextView(line.data(), FormatInto(line.data(), line.size(), u"<%s>\r\n",
                                              XmlElementName(RootTitle(*this), name))));
  out.Flush();
}

void ItemList::WriteXmlFoot(OutputFile& file) {
  ReportBytes out = PieceBytes(*this, file);
  std::array<char16_t, kXmlNameChars> name;
  std::array<char16_t, kXmlHeadLineChars + 8> line;
  out.Append(TextView(line.data(), FormatInto(line.data(), line.size(), u"</%s>\r\n",
                                              XmlElementName(RootTitle(*this), name))));
  out.Flush();
}

}  // namespace ohm
