/*
 * Appends one log line per call, in the encoding the file already has rather than the one the
 * format would choose. The encoding is looked up once per path and format and remembered in
 * members, while the file itself is opened anew for each line. The line then goes out directly,
 * converted, or as UTF-8 text with the battery's name added. Failures and successes are reported
 * to problem_.
 */
#include "battery/log_file_writer.h"

#include <memory>

#include "battery/unix_text.h"
#include "core/format.h"
#include "itemlist/item_list.h"
#include "lang/load_text.h"
#include "platform/memory_output.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"

namespace ohm {

namespace {

constexpr unsigned char kByteOrderMark[] = {0xFF, 0xFE};

constexpr bool IsUtf16Format(ReportFormat format) { return format != kReportCommaDelimited; }

}  // namespace

void LogFileWriter::Append(ItemList& list, const ListItem& item, TextView path, ReportFormat format) {
  if (!detected_ || format != detected_format_ || path != detected_path_) DetectEncoding(path, format);
  std::unique_ptr<OutputFile> file = FileSystem().OpenForAppend(path);
  if (!file) return Failed(path);
  if (!IsReportFormat(format)) return;
  if (file->Size() == 0) {
    // New, or emptied since it was looked at: it starts in the format's own encoding.
    utf16_ = StartsUtf16(format);
    if (utf16_ && !file->Write(kByteOrderMark, sizeof kByteOrderMark)) return Failed(path);
  }
  // A tab format is UTF-16, so going into a file without the mark it is converted. Linux text
  // applies only to files that are not UTF-16; the others get no name column.
  const bool written = linux_text_ && !utf16_                    ? WriteLinuxText(list, *file, item, format)
                       : IsUtf16Format(format) == utf16_ ? list.WriteItem(*file, item, format)
                                                       : WriteConverted(list, *file, item, format);
  if (!written) return Failed(path);
  problem_.Succeeded();
}

void LogFileWriter::DetectEncoding(TextView path, ReportFormat format) {
  std::string head;
  if (FileSystem().ReadFile(path, head, sizeof kByteOrderMark) && !head.empty()) {
    // A file with any other first bytes is taken as not UTF-16.
    utf16_ = head == std::string_view(reinterpret_cast<const char*>(kByteOrderMark), sizeof kByteOrderMark);
  } else {
    utf16_ = StartsUtf16(format);  // missing or empty: the format decides when it is created
  }
  detected_path_.assign(path);
  detected_format_ = format;
  detected_ = true;
}

bool LogFileWriter::WriteConverted(ItemList& list, OutputFile& file, const ListItem& item, ReportFormat format) {
  MemoryOutput line(line_bytes_);
  list.WriteItem(line, item, format);
  if (utf16_) {
    // Decoded into its own text before line_bytes_ is cleared and refilled, low byte first to
    // match the mark: A becomes 41 00.
    const Text text = Ansi().Decode(line_bytes_);
    line_bytes_.clear();
    for (char16_t unit : text) {
      line_bytes_ += static_cast<char>(unit & 0xFF);
      line_bytes_ += static_cast<char>(unit >> 8);
    }
  } else {
    line_bytes_ = Ansi().Encode(DecodeText(line_bytes_, TextEncoding::Utf16Le));
  }
  return file.Write(line_bytes_.data(), line_bytes_.size());
}

bool LogFileWriter::WriteLinuxText(ItemList& list, OutputFile& file, const ListItem& item, ReportFormat format) {
  MemoryOutput line(line_bytes_);
  list.WriteItem(line, item, format);
  std::string text = UnixText(line_bytes_, IsUtf16Format(format));
  // The line break comes off so that the name can follow as the last column.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  // The name column: the chart tells the batteries apart by it when one drops out.
  if (format == kReportCommaDelimited) {
    const std::string name = ToUtf8(battery_name_);
    const bool quoted = name.find_first_of(",\"\r\n") != std::string::npos;
    text += quoted ? ",\"" : ",";
    // Quotes are doubled and line breaks become spaces, so an entry stays on one line: Bat "A" is
    // written as "Bat ""A""".
    for (char c : name) text.append(c == '"' ? 2 : 1, c == '\r' || c == '\n' ? ' ' : c);
    if (quoted) text += '"';
  } else {
    // A tab or line break inside the name would start a new field or line.
    for (char c : ToUtf8(battery_name_)) text += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    text += '\t';  // the tab writer ends every field with a tab
  }
  text += '\n';
  return file.Write(text.data(), text.size());
}

void LogFileWriter::Failed(TextView path) {
  problem_.Failed(path, FileSystem().LastError(), LoadTextView(1581));
}

}  // namespace ohm
