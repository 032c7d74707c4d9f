#include "itemlist/report_writer.h"

#include <cerrno>

#include "itemlist/buffered_output.h"
#include "itemlist/report_writers.h"
#include "platform/platform.h"

namespace ohm {

namespace {

// A program without a standard output (a window program has none): every
// write fails, so the first item ends the report.
class MissingOutput final : public OutputFile {
 public:
  bool Write(const void* bytes, std::size_t count) override { return false; }
  std::uint64_t Size() override { return 0; }
};

constexpr unsigned char kByteOrderMark[] = {0xFF, 0xFE};

bool IsHtml(ReportFormat format) { return format == kReportHtmlHorizontal || format == kReportHtmlVertical; }

// Opens the target, writes the mark, head and title line, lets `each_item`
// hand over the items until one fails, and writes the foot, after a failed
// item too. Heads and feet have no say in the result. Everything goes through
// blocks of 64 KiB; the block that holds the last item is written before the
// foot, so that an item that did not reach the file still fails the report.
template <class EachItem>
SaveResult WriteReport(ItemList& list, TextView file_name, ReportFormat format, bool byte_order_mark,
                       EachItem each_item) {
  list.BuildVisibleColumns();
  Files& files = FileSystem();
  std::unique_ptr<OutputFile> opened = file_name.empty() ? files.StandardOutput() : files.CreateForWrite(file_name);
  if (!opened && !file_name.empty()) return SaveResult{false, files.LastError()};
  const int missing_error = opened ? 0 : files.LastError();
  MissingOutput missing;
  BufferedOutput file(opened ? *opened : missing);

  if (byte_order_mark && format != kReportCommaDelimited) file.Write(kByteOrderMark, sizeof kByteOrderMark);
  if (IsHtml(format)) {
    list.WriteHtmlHead(file, format);
  } else if (format == kReportXml) {
    list.WriteXmlHead(file);
  }
  if (list.HeaderLines()) WriteTitleLine(list, file, format);

  SaveResult result;
  auto fail = [&] {
    result.Ok = false;
    result.Error = opened ? files.LastError() : missing_error;
  };
  bool any_item = false;
  each_item([&](const ListItem& item) {
    any_item = true;
    if (list.WriteItem(file, item, format)) return true;
    if (!IsReportFormat(format)) {
      result.Ok = false;
      result.Error = InvalidReportFormatError();
    } else {
      fail();
    }
    return false;
  });
  // The head alone has no say either.
  if (!file.Flush() && result.Ok && any_item) fail();

  if (IsHtml(format)) {
    list.WriteHtmlFoot(file, format);
  } else if (format == kReportXml) {
    list.WriteXmlFoot(file);
  }
  file.Flush();
  return result;
}

}  // namespace

int InvalidReportFormatError() {
#ifdef _WIN32
  return 87;  // ERROR_INVALID_PARAMETER
#else
  return EINVAL;
#endif
}

SaveResult SaveItems(ItemList& list, TextView file_name, ReportFormat format, bool no_byte_order_mark,
                     bool selected_only) {
  return WriteReport(list, file_name, format, !no_byte_order_mark, [&](auto write) {
    const int rows = list.RowCount();
    for (int row = 0; row < rows; ++row) {
      const ListItem* item = list.ItemAtRow(row);
      if (item == nullptr || (selected_only && !list.IsRowSelected(row))) continue;
      if (list.IsItemSavable(*item, row) && !write(*item)) return;
    }
  });
}

SaveResult SaveAllItems(ItemList& list, TextView file_name, ReportFormat format) {
  return WriteReport(list, file_name, format, true, [&](auto write) {
    const int count = list.ItemCount();
    for (int index = 0; index < count; ++index) {
      const ListItem& item = list.ItemAt(index);
      if (list.IncludeInSaveAll(item) && !write(item)) return;
    }
  });
}

bool ItemList::WriteItem(OutputFile& file, const ListItem& item, ReportFormat format) {
  switch (format) {
    case kReportPlainText:
    case kReportTabDelimited:
    case kReportTabular:
    case kReportCommaDelimited: return WriteTextItem(*this, file, item, format);
    case kReportHtmlHorizontal:
    case kReportHtmlVertical: return WriteHtmlItem(*this, file, item, format);
    case kReportXml: return WriteXmlItem(*this, file, item);
    default: return false;
  }
}

SaveResult SaveBytes(TextView file_name, std::string_view bytes) {
  Files& files = FileSystem();
  std::unique_ptr<OutputFile> file = file_name.empty() ? files.StandardOutput() : files.CreateForWrite(file_name);
  if (!file || !file->Write(bytes.data(), bytes.size())) return SaveResult{false, files.LastError()};
  return SaveResult{};
}

}  // namespace ohm
