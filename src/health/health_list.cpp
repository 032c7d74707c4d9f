/*
 * Shows battery histories as the rows of a sortable list, with a text for each cell and an order
 * for each column. Fill takes over the histories and gives each row a pointer into them, so the
 * vector must stay unchanged while rows exist. Most cell texts are written into the caller's
 * buffer; the three names come straight from the history and the forecast's reasons from the
 * loaded texts.
 */
#include "health/health_list.h"

#include <algorithm>

#include "battery/info_format.h"
#include "core/fixed_decimal.h"
#include "health/health_history.h"
#include "lang/load_text.h"
#include "platform/number_format.h"

namespace ohm {

namespace {

constexpr std::uint32_t kTitle = 1740;
constexpr std::uint32_t kNoMeasurableWear = 1706;
constexpr std::uint32_t kNotEnoughHistory = 1707;

// The values run from 0 to 13 in the order of kHealthColumns below. GetTextView and Compare switch
// on them, so a column added or moved must change in both places.
enum Column : int {
  kName, kMaker, kSerial, kChemistry, kFirstDate, kLastDate, kDesign, kFull, kHealth, kCycles, kSamples,
  kHealth80Date, kWear, kForecast,
};

// Wide enough for each title: in pixels at 96 DPI, in characters in the tabular report.
constexpr ColumnDef kHealthColumns[] = {
    {0, 6, 0, 130, 1760, {}, 1, 24},  {1, 6, 0, 95, 1761, {}, 1, 14},  {2, 6, 0, 100, 1762, {}, 1, 14},
    {3, 6, 0, 125, 1763, {}, 1, 20},  {4, 6, 0, 85, 1764, {}, 1, 11},  {5, 6, 0, 85, 1765, {}, 1, 11},
    {6, 6, 0, 150, 1766, {}, 1, 22},  {7, 6, 0, 170, 1767, {}, 1, 27}, {8, 6, 0, 75, 1768, {}, 1, 11},
    {9, 6, 0, 80, 1769, {}, 1, 12},   {10, 6, 0, 65, 1770, {}, 1, 8},  {11, 6, 0, 110, 1771, {}, 1, 16},
    {12, 6, 0, 120, 1772, {}, 1, 18}, {13, 6, 0, 150, 1773, {}, 1, 24},
};

// Compares instead of subtracting, since a difference could overflow for the INT32_MAX of a
// missing date or wrap for unsigned figures.
template <class T>
int Order(T mine, T theirs) {
  return mine > theirs ? 1 : (mine < theirs ? -1 : 0);
}

// Cuts the text to fit and ends it with a zero. The buffer needs room for at least one character:
// with a size of 0 the subtraction would wrap.
TextView Into(std::span<char16_t> buffer, TextView text) {
  const std::size_t n = std::min(text.size(), buffer.size() - 1);
  std::copy_n(text.data(), n, buffer.data());
  buffer[n] = u'\0';
  return TextView(buffer.data(), n);
}

// Days since 1970 as the user writes a date; the day stands for itself, in no zone.
TextView DateInto(std::int32_t day, std::span<char16_t> buffer) {
  constexpr std::uint64_t kTicksPerDay = 864000000000ull;
  // Days from 1601-01-01, where file times begin, to 1970-01-01. Day 0 thus becomes 134,774 days
  // of 100 ns ticks; the 64-bit constant also widens the sum.
  constexpr std::int64_t kDaysFrom1601 = 134774;
  const std::uint64_t ticks = static_cast<std::uint64_t>(day + kDaysFrom1601) * kTicksPerDay;
  return TextView(buffer.data(), FormatFileTimeInto(FileTime::FromValue(ticks), kDateOnly, buffer));
}

TextView DecimalInto(double value, std::span<char16_t> buffer) {
  if (value > -0.05 && value < 0.05) value = 0;  // no "-0.0" for what rounds to nothing
  char narrow[kFixedDecimalChars];
  const std::size_t n = std::min(FormatFixedDecimal(value, 1, narrow), buffer.size() - 1);
  for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<char16_t>(narrow[i]);
  buffer[n] = u'\0';
  return TextView(buffer.data(), n);
}

Text ChemistryOf(const Text& code) {
  // Four characters with no zero after them when the code fills them all; a shorter code is padded
  // with zeros, and a character outside ASCII becomes '?'.
  char characters[4] = {};
  for (std::size_t i = 0; i < code.size() && i < 4; ++i) characters[i] = static_cast<char>(code[i] < 0x80 ? code[i] : '?');
  return code.empty() ? Text() : ChemistryName(characters);
}

}  // namespace

// Hands out the bare pointer and drops the length, so the texts of GetTextView have to end in a
// zero.
const char16_t* HealthRow::GetText(int column, std::span<char16_t> buffer) const {
  return GetTextView(column, buffer).data();
}

TextView HealthRow::GetTextView(int column, std::span<char16_t> buffer) const {
  const BatteryHistory& h = *History;
  // Needs at least one sample, which Fill ensures by giving a history without samples no row.
  const HealthSample& last = h.Samples.back();
  const HealthForecast& f = h.Forecast;
  switch (column) {
    // The history's own texts, which end in a zero.
    case kName: return h.Battery.Name;
    case kMaker: return h.Battery.Manufacturer;
    case kSerial: return h.Battery.Serial;
    case kChemistry: return Into(buffer, ChemistryOf(h.Chemistry));
    case kFirstDate: return DateInto(h.Samples.front().Day, buffer);
    case kLastDate: return DateInto(last.Day, buffer);
    case kDesign: return TextView(buffer.data(), FormatUnsignedInto(last.DesignMwh, buffer));
    case kFull: return TextView(buffer.data(), FormatUnsignedInto(last.FullMwh, buffer));
    case kHealth: {
      // Tenths of a percent: 873 is shown as 87.3. A negative value means that there is no health
      // to show, and the cell stays blank.
      const std::int64_t tenths = HealthTenths(last);
      return tenths < 0 ? Into(buffer, u"") : DecimalInto(tenths / 10.0, buffer);
    }
    case kCycles:
      // An unknown count is negative and shows as blank, which keeps it apart from a real 0.
      if (last.CycleCount < 0) return Into(buffer, u"");
      return TextView(buffer.data(), FormatUnsignedInto(static_cast<std::uint32_t>(last.CycleCount), buffer));
    case kSamples: return TextView(buffer.data(), FormatUnsignedInto(static_cast<std::uint32_t>(h.Samples.size()), buffer));
    case kHealth80Date: return f.HasDate ? DateInto(f.Health80Day, buffer) : Into(buffer, u"");
    case kWear: return f.HasWear ? DecimalInto(f.WearPercentPerYear, buffer) : Into(buffer, u"");
    case kForecast:
      // A reason is shown only in place of a date, so a row never has both.
      if (f.HasDate || f.Reason == ForecastReason::kNone) return Into(buffer, u"");
      return LoadTextView(f.Reason == ForecastReason::kNoMeasurableWear ? kNoMeasurableWear : kNotEnoughHistory);
    default: return Into(buffer, u"");
  }
}

int HealthRow::Compare(int column, const ListItem& other) const {
  const BatteryHistory& a = *History;
  // The cast holds because the list is made of HealthRow items alone.
  const BatteryHistory& b = *static_cast<const HealthRow&>(other).History;
  const HealthSample &x = a.Samples.back(), &y = b.Samples.back();
  // Without a date a battery keeps for ever: after every dated one. Without a wear, before any.
  auto date = [](const HealthForecast& f) { return f.HasDate ? f.Health80Day : INT32_MAX; };
  auto wear = [](const HealthForecast& f) { return f.HasWear ? f.WearPercentPerYear : -1e300; };
  switch (column) {
    case kFirstDate: return Order(a.Samples.front().Day, b.Samples.front().Day);
    case kLastDate: return Order(x.Day, y.Day);
    case kDesign: return Order(x.DesignMwh, y.DesignMwh);
    case kFull: return Order(x.FullMwh, y.FullMwh);
    case kHealth: return Order(HealthTenths(x), HealthTenths(y));
    // Unknown counts are negative and so sort below 0.
    case kCycles: return Order(x.CycleCount, y.CycleCount);
    case kSamples: return Order(a.Samples.size(), b.Samples.size());
    case kHealth80Date: return Order(date(a.Forecast), date(b.Forecast));
    case kWear: return Order(wear(a.Forecast), wear(b.Forecast));
    // The names, the serial, the chemistry and the forecast's reason have no number to go by and
    // are ordered as text.
    default: return kCompareTexts;
  }
}

void HealthList::SetupHealthList(std::unique_ptr<ListViewPort> control) {
  Setup(std::move(control), kHealthColumns, 1);
  rows_.Clear();
  SetGrowthStep(8);
  SetTitleId(kTitle);
}

void HealthList::Fill(std::vector<BatteryHistory> batteries) {
  // The old rows point into histories_, so they must go before the vector is replaced.
  ClearItems();
  histories_ = std::move(batteries);
  for (const BatteryHistory& history : histories_) {
    // The pointer is taken after the move, from the vector that the list keeps; one into the
    // parameter's own storage would not be sure to last.
    if (!history.Samples.empty()) AddItem(HealthRow(&history));
  }
  Refresh(true);
}

}  // namespace ohm
