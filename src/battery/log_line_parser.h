// Reads the lines that the log file receives (tab- or comma-delimited, in the
// column order of the log page) back into samples for the chart.
#pragma once

#include <span>
#include <string_view>

#include "battery/log_history.h"
#include "core/text.h"

namespace ohm {

// How the user's locale writes the date and time of the Event Time column,
// learnt by formatting a known moment.
struct LogTimeLayout {
  int YearAt = 2, MonthAt = 0, DayAt = 1;  // places among the date's three numbers
  bool TwelveHour = false;
  Text Am, Pm;  // the letters of the day-half markers, without blanks and dots
};
LogTimeLayout UserLogTimeLayout();

// Local seconds since 1601 of an Event Time text; false when it is no time.
bool ParseLogTime(TextView text, const LogTimeLayout& layout, std::int64_t& seconds);

class LogLineParser {
 public:
  // The columns of a line, in the order they were written (the page's visible
  // columns); the texts come from the string table as the writer's did.
  explicit LogLineParser(std::span<const int> columns);
  // False when the line cannot be read. A field after the columns is the
  // battery's name, given in `name` when asked for (a view into the line, or
  // into name_scratch when it was quoted); empty when there is none.
  bool Parse(TextView line, LogSample& sample, TextView* name = nullptr, std::span<char16_t> name_scratch = {}) const;

 private:
  bool Field(int column, TextView value, LogSample& sample) const;

  int columns_[8] = {};
  std::size_t column_count_ = 0;
  LogTimeLayout layout_;
  TextView ac_power_;
  TextView events_[5];
};

// Every line of a log file's bytes: UTF-16LE with or without its byte-order
// mark, UTF-8 with or without one, or the ANSI code page; lines end in CR LF
// or LF. Lines with a name column are sorted into batteries by the name.
LogHistory ReadLogHistory(std::string_view bytes, std::span<const int> columns);

}  // namespace ohm
