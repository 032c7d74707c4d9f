// The bytes of one piece of a report (an item, a page head or foot). Into a
// report's block of 64 KiB they go straight, with no copy between; into any
// other file (a line of the log file) they are gathered in a work buffer of
// the list and written with one call at the end. A piece larger than the
// buffer goes out in parts; the bytes in the file are the same.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "core/text.h"
#include "itemlist/report_escape.h"

namespace ohm {

class BufferedOutput;
class OutputFile;

// Longest text of one formatted line or cell, and longest converted fragment.
inline constexpr std::size_t kReportLineChars = 8191;
inline constexpr std::size_t kAnsiFragmentBytes = 8191;

// `count` blanks, at most kMaxBlanks: the padding of a field.
inline constexpr std::size_t kMaxBlanks = 1024;
TextView Blanks(std::size_t count);

class ReportBytes {
 public:
  ReportBytes(OutputFile& file, std::span<char16_t> storage);
  ReportBytes(const ReportBytes&) = delete;
  ReportBytes& operator=(const ReportBytes&) = delete;

  // The text as UTF-16LE code units.
  void Append(TextView text) {
    if (ok_ && text.size() * 2 <= capacity_ - used_) {
      StoreUnits(text, bytes_ + used_);
      used_ += text.size() * 2;
    } else {
      AppendSlowly(text);
    }
  }
  // ASCII characters, a byte each (the ANSI formats' separators).
  void AppendAscii(std::string_view ascii) { AppendBytes(ascii.data(), ascii.size()); }
  // Append(OneLineField(text, scratch)) without the copy: every tab, carriage
  // return and line feed a blank, at most scratch.size() - 1 units.
  void AppendOneLine(TextView text, std::span<char16_t> scratch);
  // AppendAnsiWhole(CommaField(text, scratch)), in one pass for the usual
  // short ASCII field.
  void AppendCommaField(TextView text, std::span<char16_t> scratch);
  // Append of what EscapeMarkup(text, scratch, markup) writes, copied
  // straight when the text needs no entity and fits.
  void AppendMarkup(TextView text, std::span<char16_t> scratch, Markup markup);
  // The text in the ANSI code page (UTF-8 on Linux), cut to 8,191 bytes and
  // at a zero byte. ASCII needs no conversion: every ANSI code page keeps it.
  void AppendAnsi(TextView fragment);
  // The text in the ANSI code page in fragments too short to be cut (a unit
  // takes at most 3 bytes), so that a quoted field keeps its closing quote.
  void AppendAnsiWhole(TextView text);
  // The pieces as one formatted line of at most `line_chars` - 1 units holds
  // them, when they fit whole; false, with nothing appended, when the
  // formatter would have cut them (the caller formats that line itself).
  bool AppendLine(std::initializer_list<TextView> pieces, std::size_t line_chars);
  // Writes what is gathered (into a block: leaves it there until the block is
  // full); false when this or an earlier part failed.
  bool Flush();

 private:
  void AppendBytes(const char* bytes, std::size_t count) {
    if (ok_ && count <= capacity_ - used_) {
      if (count != 0) std::memcpy(bytes_ + used_, bytes, count);
      used_ += count;
    } else {
      AppendBytesSlowly(bytes, count);
    }
  }
  void AppendBytesSlowly(const char* bytes, std::size_t count);
  void AppendSlowly(TextView text);
  // UTF-16LE whatever the machine's order. Most pieces are a few units, for
  // which a call to the library's copy costs more than the copy.
  static void StoreUnits(TextView text, char* to) {
    if (text.size() > 8) {
      StoreManyUnits(text, to);
      return;
    }
    for (char16_t c : text) {
      *to++ = static_cast<char>(c & 0xFF);
      *to++ = static_cast<char>(c >> 8);
    }
  }
  static void StoreManyUnits(TextView text, char* to);
  // Free bytes at the end of the buffer, written out first when it is full;
  // 0 once a write failed.
  std::size_t Room();
  // Makes the bytes appended to the block so far the block's own.
  void Settle();

  OutputFile& file_;
  BufferedOutput* block_ = nullptr;
  char* bytes_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  bool ok_ = true;
};

}  // namespace ohm
