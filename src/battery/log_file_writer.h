// The log file: one line per logged row, appended in the file's own encoding,
// and a word when lines stop reaching it.
//
// A file keeps the encoding it started with, whatever the format of later
// lines: UTF-16LE when it begins with the byte-order mark FF FE, otherwise
// the ANSI code page (UTF-8 on Linux). A new or empty file takes the
// encoding of the line's format (the comma format the ANSI code page, every
// other one UTF-16LE, which starts the file with its byte-order mark). The
// first bytes are read once per file and format, not for every line.
//
// The Linux tool's writer starts new files as Linux text instead: UTF-8
// without a byte-order mark, LF, no blanks at line ends, every line followed
// by a column with the battery's name. A file that starts with the mark
// keeps the Windows bytes.
#pragma once

#include <cstdint>
#include <string>

#include "core/text.h"
#include "itemlist/report_types.h"
#include "platform/file_problem.h"

namespace ohm {

class ItemList;
class ListItem;

class LogFileWriter {
 public:
  // Appends the item as one line in the format to the file, opening and
  // closing it for the line. A format outside 1 to 7 writes nothing, though
  // the file is created when it is missing.
  void Append(ItemList& list, const ListItem& item, TextView path, ReportFormat format);

  // Linux text for new files and for files without the mark.
  void SetLinuxText(bool on) { linux_text_ = on; }
  // The battery of the next line, for the name column of Linux text.
  void SetBatteryName(TextView name) { battery_name_.assign(name); }

  // Why lines do not reach the file, as a sentence for the status bar ("The
  // log file %s cannot be written: %s"); empty while they do. It is set by
  // the first line that fails and stays until a line is written again, so
  // that one failure that lasts is said once.
  const Text& Problem() const { return problem_.Sentence(); }
  // The file and the system's message of that problem, for "FILE: message".
  const Text& ProblemPath() const { return problem_.Path(); }
  const Text& ProblemMessage() const { return problem_.Message(); }
  // Moves when a problem starts and when it ends.
  std::uint32_t ProblemGeneration() const { return problem_.Generation(); }

 private:
  void DetectEncoding(TextView path, ReportFormat format);
  bool WriteConverted(ItemList& list, OutputFile& file, const ListItem& item, ReportFormat format);
  bool WriteLinuxText(ItemList& list, OutputFile& file, const ListItem& item, ReportFormat format);
  bool StartsUtf16(ReportFormat format) const { return !linux_text_ && format != kReportCommaDelimited; }
  void Failed(TextView path);

  // The file and format that the encoding was found for.
  Text detected_path_;
  ReportFormat detected_format_ = 0;
  bool detected_ = false;
  bool utf16_ = false;
  bool linux_text_ = false;
  Text battery_name_;
  std::string line_bytes_;  // a line in its format's encoding, before conversion

  FileProblem problem_;
};

}  // namespace ohm
