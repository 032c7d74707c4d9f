// The two report drivers: SaveItems writes the rows of a list's control in the
// order shown, SaveAllItems every record of its row block (the command-line
// export). Both write to the standard output when the file name is empty.
#pragma once

#include "core/text.h"
#include "itemlist/item_list.h"

namespace ohm {

// The outcome of a report. On failure Error holds the system's error code
// (GetLastError on Windows, errno on Linux) of the call that failed, for
// "Error %d: %s"; the caller tells the user, the drivers show nothing.
struct SaveResult {
  bool Ok = true;
  int Error = 0;
  explicit operator bool() const { return Ok; }
};

// The error of a report whose format is not 1 to 7: the system's code for an
// invalid parameter.
int InvalidReportFormatError();

// Writes the bytes, a page or a document made whole in memory, to the file,
// or to the standard output when the name is empty.
SaveResult SaveBytes(TextView file_name, std::string_view bytes);

// Writes the control's rows (only the selected ones when asked), with the
// byte-order mark unless asked not to or the format is comma-delimited.
SaveResult SaveItems(ItemList& list, TextView file_name, ReportFormat format, bool no_byte_order_mark,
                     bool selected_only);
// Writes every record of the row block that IncludeInSaveAll accepts, with
// the byte-order mark unless the format is comma-delimited.
SaveResult SaveAllItems(ItemList& list, TextView file_name, ReportFormat format);

}  // namespace ohm
