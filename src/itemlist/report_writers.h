// The writers behind ItemList::WriteItem and the report drivers, one file per
// family of formats. Each builds its piece with ReportBytes in the list's
// work buffers, which it uses as follows.
#pragma once

#include "itemlist/item_list.h"
#include "itemlist/report_bytes.h"

namespace ohm {

inline constexpr int kCellBuffer = 0;    // the row's GetText
inline constexpr int kEscapeBuffer = 1;  // the escaped or quoted cell
inline constexpr int kLineBuffer = 2;    // one formatted line
inline constexpr int kOutputBuffer = 3;  // the bytes of the piece

inline ReportBytes PieceBytes(ItemList& list, OutputFile& file) {
  return ReportBytes(file, list.WorkBuffer(kOutputBuffer));
}

// The cell text of the column, at most 8,191 units.
TextView CellText(ItemList& list, const ListItem& item, int column);

// Formats 1 to 4.
bool WriteTextItem(ItemList& list, OutputFile& file, const ListItem& item, ReportFormat format);
// The title line of formats 2 and 4; nothing for the others.
void WriteTitleLine(ItemList& list, OutputFile& file, ReportFormat format);
// Formats 5 and 6.
bool WriteHtmlItem(ItemList& list, OutputFile& file, const ListItem& item, ReportFormat format);
// Format 7.
bool WriteXmlItem(ItemList& list, OutputFile& file, const ListItem& item);

}  // namespace ohm
