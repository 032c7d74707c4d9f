#include "battery/log_line_parser.h"

#include <algorithm>
#include <vector>

#include "core/calendar.h"
#include "core/text_utils.h"
#include "lang/load_text.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"

namespace ohm {

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::size_t kMaxNumbers = 8;
constexpr std::size_t kMarkerChars = 32;
// A field longer than this is no field of ours; it is cut, not read past.
constexpr std::size_t kFieldChars = 512;
constexpr unsigned kFirstLogYear = 1970;
constexpr unsigned kLastLogYear = 2100;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The decimal numbers of a text, in order; false when there are too many or
// one is too long to be part of a date.
bool Numbers(TextView text, unsigned (&out)[kMaxNumbers], std::size_t& count) {
  count = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    if (count == kMaxNumbers) return false;
    unsigned value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) value = value * 10 + (text[i] - u'0');
    if (digits > 5) return false;
    out[count++] = value;
  }
  return true;
}

// What is left of a time text without its digits, blanks and punctuation:
// the day-half marker, however the locale spaces or dots it.
std::size_t Letters(TextView text, char16_t (&out)[kMarkerChars]) {
  std::size_t n = 0;
  for (char16_t c : text) {
    const bool dropped = IsDigit(c) || c <= u' ' || (c < 0x80 && !((c | 0x20) >= u'a' && (c | 0x20) <= u'z')) ||
                         c == 0x00A0 || c == 0x202F;
    if (!dropped && n < kMarkerChars) out[n++] = FoldAscii(c);
  }
  return n;
}

Text LettersOf(TextView text) {
  char16_t letters[kMarkerChars];
  return Text(letters, Letters(text, letters));
}

bool Contains(TextView text, TextView part) { return !part.empty() && text.find(part) != TextView::npos; }

// A comma-delimited field without its quotes; "" inside stands for one quote.
TextView Unquoted(TextView field, std::span<char16_t> scratch) {
  if (field.size() < 2 || field.front() != u'"' || field.back() != u'"') return field;
  std::size_t n = 0;
  for (std::size_t i = 1; i + 1 < field.size() && n < scratch.size(); ++i) {
    scratch[n++] = field[i];
    if (field[i] == u'"' && i + 2 < field.size() && field[i + 1] == u'"') ++i;
  }
  return TextView(scratch.data(), n);
}

// The end of the comma-delimited field that starts at `begin`.
std::size_t CommaFieldEnd(TextView line, std::size_t begin) {
  if (begin < line.size() && line[begin] == u'"') {
    std::size_t i = begin + 1;
    while (i < line.size()) {
      if (line[i] == u'"') {
        if (i + 1 < line.size() && line[i + 1] == u'"') {
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      ++i;
    }
    const std::size_t comma = line.find(u',', i);
    return comma == TextView::npos ? line.size() : comma;
  }
  const std::size_t comma = line.find(u',', begin);
  return comma == TextView::npos ? line.size() : comma;
}

// "%0.1f%%" as the page writes it.
bool ParsePercent(TextView text, double& percent) {
  if (text.empty()) {
    percent = -1.0;
    return true;
  }
  if (text.back() != u'%') return false;
  text.remove_suffix(1);
  double whole = 0.0, scale = 1.0;
  bool any = false, fraction = false;
  for (char16_t c : text) {
    if (c == u'.' && !fraction) {
      fraction = true;
      continue;
    }
    if (!IsDigit(c)) return false;
    any = true;
    if (fraction) {
      scale /= 10.0;
      whole += (c - u'0') * scale;
    } else {
      whole = whole * 10.0 + (c - u'0');
      if (whole > 1000.0) return false;
    }
  }
  percent = whole;
  return any;
}

bool ParseRate(TextView text, std::int32_t& rate, bool& known) {
  known = !text.empty();
  rate = 0;
  if (!known) return true;
  const bool negative = text.front() == u'-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 10) return false;
  std::int64_t value = 0;
  for (char16_t c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - u'0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  rate = static_cast<std::int32_t>(value);
  return true;
}

bool OnAc(TextView state, TextView ac_power) {
  while (!state.empty()) {
    const std::size_t comma = state.find(u", ");
    if (state.substr(0, comma) == ac_power) return true;
    if (comma == TextView::npos) break;
    state.remove_prefix(comma + 2);
  }
  return false;
}

}  // namespace

LogTimeLayout UserLogTimeLayout() {
  LogTimeLayout layout;
  // Every number of this moment differs from the others, and 13 shows a 12-hour clock.
  SystemTime probe{2033, 11, 2, 22, 13, 44, 55, 0};
  unsigned numbers[kMaxNumbers];
  std::size_t count = 0;
  if (Numbers(UserLocale().ShortDate(probe), numbers, count) && count == 3) {
    for (int i = 0; i < 3; ++i) {
      if (numbers[i] == 2033 || numbers[i] == 33) layout.YearAt = i;
      if (numbers[i] == 11) layout.MonthAt = i;
      if (numbers[i] == 22) layout.DayAt = i;
    }
  }
  const Text afternoon = UserLocale().TimeOfDay(probe);
  if (Numbers(afternoon, numbers, count) && count >= 2 && numbers[0] == 1) {
    probe.Hour = 1;
    layout.Pm = LettersOf(afternoon);
    layout.Am = LettersOf(UserLocale().TimeOfDay(probe));
    layout.TwelveHour = layout.Pm != layout.Am;
  }
  return layout;
}

bool ParseLogTime(TextView text, const LogTimeLayout& layout, std::int64_t& seconds) {
  unsigned numbers[kMaxNumbers];
  std::size_t count = 0;
  if (!Numbers(text, numbers, count) || count < 5 || count > 6) return false;
  SystemTime time;
  // A date that starts with its year is read so, whatever order the reader's
  // locale has: the log may come from another machine.
  const bool year_first = numbers[0] > 31;
  unsigned year = numbers[year_first ? 0 : layout.YearAt];
  const unsigned month = numbers[year_first ? 1 : layout.MonthAt];
  const unsigned day = numbers[year_first ? 2 : layout.DayAt];
  if (year < 100) year += 2000;
  unsigned hour = numbers[3];
  if (layout.TwelveHour) {
    char16_t letters[kMarkerChars];
    const TextView marker(letters, Letters(text, letters));
    const bool pm = Contains(marker, layout.Pm) && (!Contains(marker, layout.Am) || Contains(layout.Pm, layout.Am));
    // Without a day-half marker the time is on a 24-hour clock, as another
    // machine's locale may have written it.
    if (pm || Contains(marker, layout.Am)) {
      if (hour < 1 || hour > 12) return false;
      hour = hour % 12 + (pm ? 12 : 0);
    }
  }
  // A date outside these years is a damaged line: charted, it would stretch
  // the axis over centuries.
  if (year < kFirstLogYear || year > kLastLogYear || hour > 23 || numbers[4] > 59 || (count == 6 && numbers[5] > 59)) return false;
  time.Year = static_cast<std::uint16_t>(year);
  time.Month = static_cast<std::uint16_t>(month);
  time.Day = static_cast<std::uint16_t>(day);
  time.Hour = static_cast<std::uint16_t>(hour);
  time.Minute = static_cast<std::uint16_t>(numbers[4]);
  time.Second = static_cast<std::uint16_t>(count == 6 ? numbers[5] : 0);
  FileTime file_time;
  if (!SystemTimeToFileTime(time, file_time)) return false;
  seconds = static_cast<std::int64_t>(file_time.Value() / kTicksPerSecond);
  return true;
}

LogLineParser::LogLineParser(std::span<const int> columns) : layout_(UserLogTimeLayout()) {
  for (int column : columns) {
    if (column_count_ < std::size(columns_)) columns_[column_count_++] = column;
  }
  ac_power_ = LoadText(1250);
  for (int i = 0; i < 5; ++i) events_[i] = LoadText(1301 + static_cast<std::uint32_t>(i));
}

bool LogLineParser::Field(int column, TextView value, LogSample& sample) const {
  switch (column) {
    case 0: return ParseLogTime(value, layout_, sample.Time);
    case 1: sample.OnAc = OnAc(value, ac_power_); return true;
    case 2: return ParsePercent(value, sample.Percent);
    case 4: return ParseRate(value, sample.RateMw, sample.RateKnown);
    case 6:
      // Older logs wrote "Low Battery " with a blank at its end.
      for (int i = 0; i < 5; ++i) {
        if (TrimBlanks(value) == TrimBlanks(events_[i])) sample.Event = i + 1;
      }
      return true;
    default: return true;
  }
}

bool LogLineParser::Parse(TextView line, LogSample& sample, TextView* name, std::span<char16_t> name_scratch) const {
  if (name != nullptr) *name = TextView();
  sample = LogSample();
  const bool tabs = line.find(u'\t') != TextView::npos;
  char16_t scratch[kFieldChars];
  bool has_time = false;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < column_count_; ++i) {
    if (begin > line.size()) return false;  // too few fields
    // The tab writer ends every field with a tab, the last one too.
    std::size_t end = tabs ? line.find(u'\t', begin) : CommaFieldEnd(line, begin);
    if (end == TextView::npos) {
      if (tabs) return false;
      end = line.size();
    }
    TextView value = line.substr(begin, end - begin);
    if (!tabs) value = Unquoted(value, scratch);
    if (!Field(columns_[i], value, sample)) return false;
    has_time = has_time || columns_[i] == 0;
    begin = end + 1;
  }
  if (begin >= line.size()) return has_time;
  // One more field is the battery's name, which the Linux tool adds; more
  // than that means the line has other columns than ours.
  std::size_t end = tabs ? line.find(u'\t', begin) : CommaFieldEnd(line, begin);
  if (end == TextView::npos) end = line.size();
  if (end + 1 < line.size()) return false;
  if (name != nullptr) {
    const TextView value = line.substr(begin, end - begin);
    *name = tabs ? value : Unquoted(value, name_scratch);
  }
  return has_time;
}

LogHistory ReadLogHistory(std::string_view bytes, std::span<const int> columns) {
  TextEncoding encoding = DetectEncoding(bytes);
  // A tab-delimited log that lost its byte-order mark is still UTF-16LE.
  if (encoding != TextEncoding::Utf16Le && bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)
    encoding = TextEncoding::Utf16Le;
  const Text text = DecodeText(bytes, encoding);
  LogHistory history;
  LogHistoryBuilder builder(history);
  const LogLineParser parser(columns);
  // Lines that name their battery go to that battery's series, whatever the
  // order; the others by their place in the run of an event.
  std::vector<Text> names;
  char16_t scratch[kFieldChars];
  TextView rest(text);
  while (!rest.empty()) {
    const std::size_t end = rest.find(u'\n');
    TextView line = rest.substr(0, end);
    rest.remove_prefix(end == TextView::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (line.find_first_not_of(u" \t") == TextView::npos) continue;
    LogSample sample;
    TextView name;
    if (!parser.Parse(line, sample, &name, scratch)) {
      builder.Skip();
      continue;
    }
    if (name.empty()) {
      builder.Add(sample);
      continue;
    }
    const auto known = std::find(names.begin(), names.end(), name);
    const std::size_t battery = static_cast<std::size_t>(known - names.begin());
    if (battery >= kMaxChartBatteries) {
      builder.Skip();
      continue;
    }
    if (known == names.end()) names.emplace_back(name);
    if (history.Batteries.size() <= battery) history.Batteries.resize(battery + 1);
    history.Batteries[battery].push_back(sample);
    ++history.UsableLines;
  }
  return history;
}

}  // namespace ohm
