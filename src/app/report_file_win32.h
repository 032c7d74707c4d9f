// The HTML report file of the window's report commands: where it goes, found
// when first needed, and removed at the end when this run wrote it.
#pragma once

#include "core/text.h"

namespace ohm {

class ReportFile {
 public:
  // "report.html" in the program's folder when a file can be made there, else
  // in the temporary folder; empty when the path would not fit. The probe of
  // the program's folder writes a file there, so it runs only when asked.
  const Text& Path();
  void MarkWritten() { written_ = true; }
  // Only the report this run wrote: a file of the user's own by that name stays.
  void DeleteIfWritten();

 private:
  Text path_;
  bool found_ = false;
  bool written_ = false;
};

// Whether the program may put a file into the folder: the read-only attribute
// is not the only thing that keeps users out of a program's folder.
bool IsWritableFolder(const Text& folder);

}  // namespace ohm
