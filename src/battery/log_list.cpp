/*
 * Turns each logged event into one row per battery and, when the options ask for it, one line in
 * the log file. AddLogEntries refreshes the battery set, copies the raw readings into a LogEntry,
 * stores and shows it, then hands the stored entry to the file writer. Entries keep numbers and
 * UTC time; GetTextView makes the text on request, so a changed option or time zone also affects
 * rows already logged.
 */
#include "battery/log_list.h"

#include <algorithm>

#include "battery/info_format.h"
#include "core/fixed_decimal.h"
#include "lang/load_text.h"
#include "platform/number_format.h"
#include "platform/platform.h"
#include "settings/app_options.h"

namespace ohm {

namespace {

constexpr ColumnDef kLogColumns[] = {
    {0, 6, 0, 120, 1001, {}, 1, 20}, {1, 6, 0, 110, 1002, {}, 1, 20},
    {2, 6, 0, 100, 1003, {}, 1, 20}, {3, 6, 0, 100, 1004, {}, 1, 20},
    {4, 6, 0, 100, 1005, {}, 1, 20}, {5, 6, 0, 100, 1006, {}, 1, 20},
    {6, 6, 0, 100, 1007, {}, 1, 20},
};

template <class T>
int Order(T mine, T theirs) {
  return mine > theirs ? 1 : (mine < theirs ? -1 : 0);
}

// Copies a text into the row's work buffer, cut and terminated.
TextView Into(std::span<char16_t> buffer, TextView text) {
  // The buffer needs room for at least the terminator, since size() - 1 wraps round for an empty
  // one.
  std::size_t n = std::min(text.size(), buffer.size() - 1);
  std::copy_n(text.data(), n, buffer.data());
  buffer[n] = u'\0';
  return TextView(buffer.data(), n);
}

// For formatters that have already filled the buffer; nothing is copied.
TextView Written(std::span<char16_t> buffer, std::size_t length) { return TextView(buffer.data(), length); }

}  // namespace

const char16_t* LogEntry::GetText(int column, std::span<char16_t> buffer) const {
  // The pointer need not lie in the buffer: event texts come from the string table.
  return GetTextView(column, buffer).data();
}

TextView LogEntry::GetTextView(int column, std::span<char16_t> buffer) const {
  switch (column) {
    case 0: {
      FileTime local;
      if (!SystemClock().UtcToLocal(EventTime, local)) return Into(buffer, u"");
      return Written(buffer, FormatFileTimeInto(local, kDateAndTime, buffer));
    }
    case 1: return Written(buffer, FormatPowerStateInto(PowerState, false, buffer));
    case 2: {
      if (CapacityPercentValue < 0.0) return Into(buffer, u"");
      // "%0.1f%%", without the general formatter.
      char narrow[kFixedDecimalChars];
      const std::size_t n = FormatFixedDecimal(CapacityPercentValue, 1, narrow);
      // Widened straight into the buffer when the text and its terminator fit.
      char16_t wide[kFixedDecimalChars + 1];
      // 87.5 gives n = 4 and needs six characters with the percent sign and terminator. A smaller
      // buffer gets the text by way of wide, which Into cuts.
      char16_t* to = buffer.size() > n + 1 ? buffer.data() : wide;
      for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<char16_t>(static_cast<unsigned char>(narrow[i]));
      to[n] = u'%';
      if (to == wide) return Into(buffer, TextView(wide, n + 1));
      to[n + 1] = u'\0';
      return Written(buffer, n + 1);
    }
    case 3: {
      if (Capacity == BATTERY_UNKNOWN_CAPACITY) return Into(buffer, u"");
      std::uint32_t value = Capacity;
      // The battery's own charge comes first, rounded to whole mAh: 4400500 µAh shows 4401.
      // Otherwise energy is divided by voltage: 50000 mWh at 12500 mV shows 4000. Relative units
      // or a missing voltage leave the stored number as it is.
      if (ProcessOptions().ShowCapacityInmAh && ChargeMicroAh != 0)
        value = static_cast<std::uint32_t>((std::uint64_t{ChargeMicroAh} + 500) / 1000);
      else if (ProcessOptions().ShowCapacityInmAh && !Relative && Voltage != 0 && Voltage != BATTERY_UNKNOWN_VOLTAGE)
        value = static_cast<std::uint32_t>(RoundHalfUp(Capacity * 1000.0 / Voltage));
      return Written(buffer, FormatUnsignedInto(value, buffer));
    }
    case 4: {
      if (static_cast<std::uint32_t>(Rate) == BATTERY_UNKNOWN_RATE) return Into(buffer, u"");
      return Written(buffer, DecimalDigitsInto(Rate, buffer));  // "%d"
    }
    case 5:
      if (Voltage == BATTERY_UNKNOWN_VOLTAGE) return Into(buffer, u"");
      return Written(buffer, FormatUnsignedInto(Voltage, buffer));
    // LogLineParser recognises events by strings 1301 to 1305, so the numbering here and there
    // must stay the same.
    case 6: return LoadTextView(1300 + static_cast<std::uint32_t>(LogEventType));
    default: return u"";
  }
}

// Sorts by stored numbers, so 9.5 % comes before 10.0 %, which text order would reverse. Capacity
// compares as stored even while the column shows mAh. The other item must be a LogEntry, as the
// cast is unchecked.
int LogEntry::Compare(int column, const ListItem& other) const {
  const auto& o = static_cast<const LogEntry&>(other);
  switch (column) {
    case 0: return Order(EventTime.Value(), o.EventTime.Value());
    case 2: return Order(CapacityPercentValue, o.CapacityPercentValue);
    case 3: return Order(Capacity, o.Capacity);
    case 4: return Order(Rate, o.Rate);
    case 5: return Order(Voltage, o.Voltage);
    default: return kCompareTexts;
  }
}

void LogList::SetupLogList(std::unique_ptr<ListViewPort> control) {
  Setup(std::move(control), kLogColumns, 1);
  rows_.Clear();
  SetGrowthStep(64);
  SetTitleId(8);
}

TextView LogList::ColumnSample(int column, std::span<char16_t> buffer) {
  if (column != 0) return {};
  // Two-digit month, day and hour, and the afternoon: as wide as an event time gets.
  FileTime widest;
  // Tuesday, 28 December 2027, 22:58:58; the 2 after the month is the weekday.
  if (!SystemTimeToFileTime(SystemTime{2027, 12, 2, 28, 22, 58, 58, 0}, widest)) return {};
  return Written(buffer, FormatFileTimeInto(widest, kDateAndTime, buffer));
}

void LogList::AddLogEntries(std::int32_t event_type) {
  Clock& clock = clock_ ? *clock_ : SystemClock();
  if (devices_) {
    RefreshBatterySet(batteries_, *devices_, clock);
  } else {
    RefreshBatterySet(batteries_);
  }
  for (std::size_t i = 0; i < CurrentCount(batteries_); ++i) {
    const BatteryRecord& record = *CurrentRecord(batteries_, i);
    LogEntry entry;
    entry.LogEventType = event_type;
    entry.CapacityPercentValue = CapacityPercent(record);
    entry.Capacity = record.Capacity;
    entry.PowerState = record.PowerState;
    entry.Voltage = record.Voltage;
    entry.Rate = record.Rate;
    entry.Relative = IsRelative(record);
    // Stays 0 for other batteries, which sends GetTextView to the conversion by voltage.
    if (record.ChargeBased) entry.ChargeMicroAh = record.ChargeNowMicroAh;
    entry.EventTime = clock.SystemTimeNow();
    // The row and the file line use the stored entry, because the local one ends with this pass.
    // Without a stored entry the battery gets neither.
    auto* stored = static_cast<LogEntry*>(AddItem(entry));
    if (!stored) continue;
    InsertRow(*stored, ItemCount() - 1);
    // Must come before the append, which takes the name for the line's last column in Linux text.
    log_file_.SetBatteryName(record.DeviceName);
    AppendLogFileLine(*stored);
  }
}

void LogList::AppendLogFileLine(const LogEntry& entry) {
  const AppOptions& options = ProcessOptions();
  if (!options.AddLogLinesToFile || options.LogFilename.empty()) return;
  log_file_.Append(*this, entry, options.LogFilename, options.LogFileFormat);
}

}  // namespace ohm
