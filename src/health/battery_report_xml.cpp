// The XML form: BatteryReport/Batteries/Battery and BatteryReport/History/HistoryEntry.
#include <iterator>
#include <string>
#include <vector>

#include "core/civil_days.h"
#include "health/battery_report_parts.h"
#include "platform/xml_reader.h"

namespace ohm::battery_report {

namespace {

// Known compares this with the element's namespace, so a document that uses the same element names
// under another namespace is not taken for a report.
constexpr TextView kNamespace = u"http://schemas.microsoft.com/battery/2012";

// Digits only, as the XML writes its numbers; false for anything else.
bool ReadNumber(TextView text, std::uint32_t& value) {
  if (text.empty() || text.size() > 10) return false;
  // Ten digits at most keep n far below the 64-bit limit, so the range check after the loop sees
  // the true value: 4294967295 passes, 4294967296 is refused.
  std::uint64_t n = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c - u'0');
  }
  if (n > 0xFFFFFFFFu) return false;
  value = static_cast<std::uint32_t>(n);
  return true;
}

// The value of two digits at a position, or -1 when they run past the end or are not digits, so a
// caller can probe short text without checking its length first.
int Digits2(TextView t, std::size_t at) {
  if (at + 2 > t.size() || t[at] < u'0' || t[at] > u'9' || t[at + 1] < u'0' || t[at + 1] > u'9') return -1;
  return (t[at] - u'0') * 10 + (t[at + 1] - u'0');
}

// "2019-03-16T03:59:59Z": the UTC day. An offset ("+01:00") is taken back
// out; without zone or offset the date stands as written.
bool ReadUtcDay(TextView text, std::int32_t& day) {
  std::string date;
  // A character beyond ASCII becomes '?', because narrowing it could produce a digit: U+0131 would
  // turn into '1'.
  for (char16_t c : text.substr(0, 10)) date += c < 0x80 ? static_cast<char>(c) : '?';
  if (!ReadIsoDate(date, day)) return false;
  if (text.size() == 10) return true;
  if (text[10] != u'T') return false;
  const int hour = Digits2(text, 11), minute = Digits2(text, 14), second = Digits2(text, 17);
  // The order matters: a failed Digits2 or a short text ends the test before positions 13 and 16
  // are read. A second of 60 admits a leap second.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60 || text.size() < 19 ||
      text[13] != u':' || text[16] != u':') {
    return false;
  }
  std::size_t at = 19;
  if (at < text.size() && text[at] == u'.') {
    ++at;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ++at;
  }
  const TextView zone = text.substr(at);
  if (zone.empty() || zone == u"Z") return true;
  const int offset_hour = Digits2(zone, 1), offset_minute = Digits2(zone, 4);
  if (zone.size() != 6 || (zone[0] != u'+' && zone[0] != u'-') || zone[3] != u':' || offset_hour < 0 ||
      offset_hour > 23 || offset_minute < 0 || offset_minute > 59) {
    return false;
  }
  const int local = (hour * 60 + minute) * 60 + second;
  const int offset = (offset_hour * 60 + offset_minute) * 60 * (zone[0] == u'+' ? 1 : -1);
  // Local time is UTC plus the offset, so the offset is subtracted. 01:00:00+02:00 gives 3600 -
  // 7200 = -3600, the day before; 23:30:00-05:00 gives 84600 + 18000 = 102600, the day after.
  // Offsets stay under 24 hours, so one day either way is enough.
  const int utc = local - offset;
  if (utc < 0) --day;
  if (utc >= 86400) ++day;
  return true;
}

// The elements the import looks at; any other is kOther.
enum Element : std::uint8_t { kOther, kReport, kBatteries, kBattery, kHistory, kPeriod, kId, kMaker, kSerial, kChemistry };

Element Known(const XmlName& name) {
  static constexpr TextView kNames[] = {u"BatteryReport", u"Batteries", u"Battery", u"History", u"HistoryEntry",
                                        u"Id", u"Manufacturer", u"SerialNumber", u"Chemistry"};
  if (name.NamespaceUri != kNamespace) return kOther;
  // kNames must keep the order of Element after kOther: "Battery" at index 2 becomes 3, which is
  // kBattery.
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    if (name.LocalName == kNames[i]) return static_cast<Element>(i + 1);
  }
  return kOther;
}

// Gathers the report during the XML walk. path_ holds the kinds of the open elements, so an
// element counts by its place under the root and not by its name alone.
class ReportHandler : public XmlHandler {
 public:
  explicit ReportHandler(Parsed& out) : out_(out) {}
  bool IsReport() const { return !path_.empty() && path_[0] == kReport; }

  void OnStart(const XmlName& name, std::span<const XmlAttribute> attributes) override {
    path_.push_back(Known(name));
    if (!IsReport() || path_.size() != 3) return;
    // Counted at the start tag, so that OnEnd sees a count of 1 while the first battery's children
    // close.
    if (path_[1] == kBatteries && path_[2] == kBattery) ++out_.Batteries;
    if (path_[1] == kHistory && path_[2] == kPeriod) ReadPeriod(attributes);
  }

  void OnEnd(const XmlName&, TextView text) override {
    // Only the first battery's fields are kept.
    if (IsReport() && path_.size() == 4 && path_[1] == kBatteries && path_[2] == kBattery && out_.Batteries == 1) {
      Text* const fields[] = {&out_.Name, &out_.Manufacturer, &out_.Serial, &out_.Chemistry};
      // The four field kinds close the enum in the order of this array: kSerial - kId is 2, the
      // serial. Lower kinds, kOther among them, are no fields.
      if (path_[3] >= kId) *fields[path_[3] - kId] = text;
    }
    // The root stays on the path, for IsReport after the walk.
    if (path_.size() > 1) path_.pop_back();
  }

 private:
  void ReadPeriod(std::span<const XmlAttribute> attributes) {
    Period period;
    bool dated = false, readable = true;
    for (const XmlAttribute& a : attributes) {
      if (!a.Name.NamespaceUri.empty()) continue;
      const TextView name = a.Name.LocalName;
      std::uint32_t cycles = 0;
      if (name == u"EndDate") {
        dated = ReadUtcDay(a.Value, period.Day);
      } else if (name == u"DesignCapacity") {
        readable = readable && ReadNumber(a.Value, period.DesignMwh);
      } else if (name == u"FullChargeCapacity") {
        readable = readable && ReadNumber(a.Value, period.FullMwh);
      } else if (name == u"CycleCount") {
        readable = readable && ReadNumber(a.Value, cycles) && cycles <= 0x7FFFFFFF;
        // 0 is what a battery that keeps no count reports.
        period.CycleCount = cycles == 0 ? kUnknownCycles : static_cast<std::int32_t>(cycles);
      }
    }
    // A capacity that is absent leaves its 0 and the period is still kept; a missing or bad date,
    // or a figure that does not parse, drops the period and counts it.
    if (dated && readable) {
      out_.Periods.push_back(period);
    } else {
      ++out_.SkippedRows;
    }
  }

  Parsed& out_;
  std::vector<Element> path_;  // the open elements, root first
};

}  // namespace

// The handler fills out while the walk runs, so its contents count only when the result is true.
bool ParseXmlReport(std::string_view utf8, Parsed& out) {
  ReportHandler handler(out);
  return ReadXml(utf8, handler) && handler.IsReport();
}

}  // namespace ohm::battery_report
