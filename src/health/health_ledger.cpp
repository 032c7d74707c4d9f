/*
 * Turns the ledger's text into batteries and samples, writes entries back as lines, and decides
 * whether a reading deserves a line. A battery is known by its key, the three cleaned names joined
 * by tabs, so parsing, lookup and writing agree on what counts as the same battery. Parsed lines
 * refer to their battery by index, so Batteries may grow at its end but must not be reordered.
 * DecideRecord judges a live reading against the last line; HasPeriod and PlausibleSample serve
 * imports.
 */
#include "health/health_ledger.h"

#include "core/civil_days.h"

namespace ohm {

namespace {

constexpr int kFields = 8;
constexpr std::int32_t kRestatedAfterDays = 30;

// Splits at tabs into `fields`; false unless there are exactly kFields.
bool SplitFields(std::string_view line, std::string_view (&fields)[kFields]) {
  int count = 0;
  const char* field = line.data();
  const char* const end = line.data() + line.size();
  for (const char* p = field; p != end; ++p) {
    if (*p != '\t') continue;
    // With seven fields stored, another tab would start a ninth. Stopping here also keeps the
    // store after the loop inside the array.
    if (count == kFields - 1) return false;
    fields[count++] = std::string_view(field, static_cast<std::size_t>(p - field));
    field = p + 1;
  }
  fields[count++] = std::string_view(field, static_cast<std::size_t>(end - field));
  return count == kFields;
}

// Takes one to nine digits and nothing else, so the largest value, 999,999,999, fits both 32 bits
// unsigned and the signed cycle count. `out` is left alone on failure.
bool ParseNumber(std::string_view text, std::uint32_t& out) {
  if (text.empty() || text.size() > 9) return false;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  out = value;
  return true;
}

// Lines come a day at a time: the last date read is likely the next.
struct DateCache {
  // The ten bytes of a date such as 2027-01-04, with no zero at the end, so they must be compared
  // by length.
  char Text[10] = {};
  std::int32_t Day = 0;
  bool Valid = false;
};

// Cleans only what it has just added, from `from` on; the tabs that the caller put between earlier
// fields stay.
void AppendField(TextView text, std::string& out) {
  const std::size_t from = out.size();
  out += ToUtf8(text);
  for (std::size_t i = from; i < out.size(); ++i) {
    if (out[i] == '\t' || out[i] == '\n' || out[i] == '\r') out[i] = ' ';
  }
}

}  // namespace

// Maker "A", name "B C" and no serial give "A", tab, "B C", tab: both tabs stay, so an empty name
// still holds its place.
std::string LedgerKeyOf(const BatteryIdentity& battery) {
  std::string key;
  AppendField(battery.Manufacturer, key);
  key += '\t';
  AppendField(battery.Name, key);
  key += '\t';
  AppendField(battery.Serial, key);
  return key;
}

namespace {

// One line without its line end; false when it is no ledger line.
// Splits the last four fields (design, full, cycles, chemistry) after a
// battery already seen whose names stand as its key does, so that the names
// need no split. -1 when the line is not such a one.
int KnownBatteryLine(std::string_view line, const Ledger& ledger, std::string_view (&f)[kFields]) {
  constexpr std::size_t kDate = 10;
  if (line.size() <= kDate + 1 || line[kDate] != '\t') return -1;
  const std::string_view rest = line.substr(kDate + 1);
  for (std::size_t i = 0; i < ledger.Batteries.size(); ++i) {
    const std::string& key = ledger.Batteries[i].Key;
    // The tab after the key matters: without it a battery with serial "12" would also claim the
    // lines of serial "123". The size test comes first and keeps the index in range.
    if (rest.size() <= key.size() || rest[key.size()] != '\t' || rest.compare(0, key.size(), key) != 0) continue;
    const std::string_view tail = rest.substr(key.size() + 1);
    // Counting starts at the design field, so exactly three tabs must follow. Fields 1 to 3 stay
    // unset; ParseLine reads them only when no known battery was found.
    int count = 4;
    std::size_t field = 0;
    for (std::size_t p = 0; p < tail.size(); ++p) {
      if (tail[p] != '\t') continue;
      if (count == kFields - 1) return -1;
      f[count++] = tail.substr(field, p - field);
      field = p + 1;
    }
    if (count != kFields - 1) return -1;
    f[count] = tail.substr(field);
    f[0] = line.substr(0, kDate);
    return static_cast<int>(i);
  }
  return -1;
}

bool ParseLine(std::string_view line, Ledger& ledger, DateCache& dates) {
  std::string_view f[kFields];
  const int known = KnownBatteryLine(line, ledger, f);
  if (known < 0 && !SplitFields(line, f)) return false;
  LedgerLine parsed;
  HealthSample& s = parsed.Sample;
  if (dates.Valid && f[0].size() == sizeof dates.Text && f[0] == std::string_view(dates.Text, sizeof dates.Text)) {
    s.Day = dates.Day;
  } else {
    // The size is tested before the copy, so that the cache holds ten fresh bytes whenever it is
    // marked valid.
    if (f[0].size() != 10 || !ReadIsoDate(f[0], s.Day)) return false;
    f[0].copy(dates.Text, sizeof dates.Text);
    dates.Day = s.Day;
    dates.Valid = true;
  }
  if (!ParseNumber(f[4], s.DesignMwh) || !ParseNumber(f[5], s.FullMwh)) return false;
  if (s.DesignMwh == 0 || s.FullMwh == 0) return false;
  if (!f[6].empty()) {
    std::uint32_t cycles = 0;
    if (!ParseNumber(f[6], cycles)) return false;
    s.CycleCount = static_cast<std::int32_t>(cycles);
  }
  // Most files hold one to four batteries: a scan beats a map here. The
  // program writes the names trimmed; a line written otherwise (by hand)
  // still joins its battery.
  int index = known;
  if (index < 0) {
    if (f[1].empty() && f[2].empty() && f[3].empty()) return false;
    BatteryIdentity identity = MakeIdentity(FromUtf8(f[1]), FromUtf8(f[2]), FromUtf8(f[3]));
    index = FindLedgerBattery(ledger, identity);
    if (index < 0) {
      // Every check that can refuse the line has passed by now, so an unreadable line leaves no
      // battery behind. The key must be built before the identity is moved away.
      LedgerBattery battery;
      battery.Key = LedgerKeyOf(identity);
      battery.Battery = std::move(identity);
      index = static_cast<int>(ledger.Batteries.size());
      ledger.Batteries.push_back(std::move(battery));
    }
  }
  // The first chemistry that is not empty stays; later lines do not change it.
  if (!f[7].empty() && ledger.Batteries[index].Chemistry.empty()) ledger.Batteries[index].Chemistry = FromUtf8(f[7]);
  parsed.Battery = static_cast<std::uint32_t>(index);
  ledger.Lines.push_back(parsed);
  return true;
}

}  // namespace

void ParseLedger(std::string_view bytes, Ledger& ledger) {
  ledger = Ledger();
  // Judged before the byte order mark is dropped: a file that holds only the mark is not empty.
  ledger.Empty = bytes.empty();
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // A guess of 48 bytes a line, which only saves regrowth: 4,800 bytes reserve 100 lines.
  ledger.Lines.reserve(bytes.size() / 48);
  DateCache dates;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      // The cut piece is neither parsed nor counted as unreadable; the flag tells MergeIntoLedger
      // to end that line before it appends.
      ledger.TornEnd = true;
      break;
    }
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!ParseLine(line, ledger, dates)) ++ledger.Unreadable;
  }
}

int FindLedgerBattery(const Ledger& ledger, const BatteryIdentity& battery) {
  const std::string key = LedgerKeyOf(battery);
  for (std::size_t i = 0; i < ledger.Batteries.size(); ++i) {
    if (ledger.Batteries[i].Key == key) return static_cast<int>(i);
  }
  return -1;
}

// Searches from the end, where a current battery's line is soon found. The pointer leads into
// Lines and does not outlive an added line.
const HealthSample* LastSampleOf(const Ledger& ledger, int battery) {
  if (battery < 0) return nullptr;
  for (std::size_t i = ledger.Lines.size(); i-- > 0;) {
    if (ledger.Lines[i].Battery == static_cast<std::uint32_t>(battery)) return &ledger.Lines[i].Sample;
  }
  return nullptr;
}

bool HasPeriod(const Ledger& ledger, int battery, const HealthSample& period, std::size_t earlier) {
  if (battery < 0) return false;
  for (std::size_t i = 0; i < ledger.Lines.size(); ++i) {
    const LedgerLine& line = ledger.Lines[i];
    if (line.Battery != static_cast<std::uint32_t>(battery)) continue;
    const HealthSample& s = line.Sample;
    if (s.Day == period.Day) return true;
    // With a line of day 20000 from before the import, a period of day 20001 with equal figures is
    // taken as the same one. Lines added by this import match by the same day only, so two
    // neighbouring days of one report with equal figures both get in.
    const bool next_door = i < earlier && (s.Day == period.Day - 1 || s.Day == period.Day + 1);
    if (next_door && s.DesignMwh == period.DesignMwh && s.FullMwh == period.FullMwh &&
        s.CycleCount == period.CycleCount) {
      return true;
    }
  }
  return false;
}

bool PlausibleSample(const HealthSample& sample) {
  if (sample.DesignMwh == 0) return false;
  const std::uint64_t full = sample.FullMwh;
  const std::uint64_t design = sample.DesignMwh;
  // Whole numbers in 64 bits, both limits included: a design of 50,000 accepts 10,000 to 75,000.
  return full * 5 >= design && full * 2 <= design * 3;
}

RecordDecision DecideRecord(const HealthSample* last, const HealthSample& now) {
  if (!PlausibleSample(now)) return RecordDecision::kImplausible;
  if (last == nullptr) return RecordDecision::kRecord;
  // Comes before the subtraction below, which therefore works on a positive span of days.
  if (now.Day <= last->Day) return RecordDecision::kSameDay;
  if (now.Day - last->Day >= kRestatedAfterDays) return RecordDecision::kRecord;
  if (now.DesignMwh != last->DesignMwh || now.CycleCount != last->CycleCount) return RecordDecision::kRecord;
  const std::uint64_t moved = now.FullMwh > last->FullMwh ? now.FullMwh - last->FullMwh : last->FullMwh - now.FullMwh;
  // Under 0.5 % of design is the gauge's own jitter.
  return moved * 200 >= now.DesignMwh ? RecordDecision::kRecord : RecordDecision::kUnchanged;
}

void AppendLedgerLine(const LedgerEntry& entry, std::string& out) {
  char date[10];
  IsoDateInto(entry.Day, date);
  out.append(date, sizeof date);
  out += '\t';
  out += LedgerKeyOf(entry.Battery);
  out += '\t';
  AppendDecimalBytes(out, entry.DesignMwh);
  out += '\t';
  AppendDecimalBytes(out, entry.FullMwh);
  out += '\t';
  // A negative count is unknown and leaves the field empty, but its tabs stay, so the line still
  // splits into eight fields.
  if (entry.CycleCount >= 0) AppendDecimalBytes(out, static_cast<std::uint64_t>(entry.CycleCount));
  out += '\t';
  AppendField(entry.Chemistry, out);
  out += '\n';
}

}  // namespace ohm
