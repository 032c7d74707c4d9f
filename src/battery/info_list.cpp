/*
 * Fills the battery information page: Populate builds the rows once, rereads the batteries, feeds
 * the estimator and then writes the value texts and the one-line summary. The rows outlive each
 * refresh and only their texts change, so ShowValues can often redraw in place. Which rows are
 * visible depends on the battery count and on ac_, both set by the last Populate. The estimator
 * has to be updated before FillInfoValues, which asks it for each battery's times by position.
 */
#include "battery/info_list.h"

#include <algorithm>

#include "battery/battery_devices.h"
#include "battery/info_format.h"
#include "battery/info_page_rows.h"
#include "core/format.h"
#include "lang/load_text.h"
#include "platform/number_format.h"
#include "platform/platform.h"
#include "settings/app_options.h"

namespace ohm {

namespace {

// A row's title is this plus its property id, so id 21, the health row, loads string 1221.
constexpr std::uint32_t kPropertyTitleBase = 1200;
constexpr std::uint32_t kMillivolts = 1261, kMilliwatts = 1262;
constexpr std::size_t kMaxValueChars = kNameChars - 2;
constexpr std::size_t kMaxSummaryChars = 1022;

// The page's row order: "Battery Health" right after "Designed Capacity".
constexpr std::int32_t kRowOrder[kInfoProperties] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  21, 9,
                                                     10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

constexpr ColumnDef kInfoColumns[] = {
    {0, 6, 0, 300, 1101, {}, 1, 50},
    {1, 6, 0, 200, 1102, {}, 1, 20},
    {2, 6, 0, 0, 1103, {}, 1, 20},
    {3, 6, 0, 0, 1104, {}, 1, 20},
    {4, 6, 0, 0, 1105, {}, 1, 20},
};

// The values are implicit and serve as title string offsets and as entries of kRowOrder. Inserting
// a name in the middle would shift every later title and row; kHealth has to stay 21 for its place
// after kDesigned.
enum Property : std::int32_t {
  kBatteryName, kManufactureName, kSerialNumber, kManufactureDate, kPowerState,
  kCapacityPercent, kCapacityValue, kFullCharged, kDesigned, kVoltage, kRate, kChemistry,
  kLowCapacity1, kLowCapacity2, kCriticalBias, kCycles, kTemperature, kDischargeRemaining,
  kDischargeTotal, kChargeRemaining, kChargeTotal, kHealth,
};

}  // namespace

const char16_t* InfoRow::GetText(int column, std::span<char16_t> buffer) const {
  return GetTextView(column, buffer).data();
}

// The view refers to the loaded title or to the row's own stored text; `buffer` is not written.
// Storing a new value may invalidate a view taken earlier.
TextView InfoRow::GetTextView(int column, std::span<char16_t> buffer) const {
  if (column == 0) return LoadTextView(kPropertyTitleBase + static_cast<std::uint32_t>(PropertyId));
  if (column >= 1 && column <= kInfoBatteries) return Values[static_cast<std::size_t>(column - 1)];
  return u"";
}

int InfoRow::Compare(int column, const ListItem& other) const {
  std::uint32_t theirs = static_cast<const InfoRow&>(other).RowOrder;
  // Compared instead of subtracted, since the orders are unsigned and 0 - 1 would wrap to a large
  // positive number.
  return RowOrder > theirs ? 1 : (RowOrder < theirs ? -1 : 0);
}

void InfoRow::SetValue(int battery, TextView text) {
  if (battery < 0 || battery >= kInfoBatteries) return;
  // Reuses the text's room: a refresh that keeps the value's length allocates nothing.
  Values[static_cast<std::size_t>(battery)].assign(text.substr(0, kMaxValueChars));
  // An empty text counts as stored too.
  ValueKind = 1;
}

// A null `estimate` selects the times held in the record and leaves out the held state. Unknown
// markers are tested before formatting, as they would otherwise print as huge numbers.
Text InfoValueText(const BatteryRecord& record, std::int32_t property_id, const Estimate* estimate) {
  const bool relative = IsRelative(record);
  switch (property_id) {
    case kBatteryName: return DriverText(record.DeviceName);
    case kManufactureName: return DriverText(record.ManufactureName);
    case kSerialNumber: return DriverText(record.SerialNumber);
    case kManufactureDate: return FormatFileTime(record.ManufactureDate, kDateOnly);
    case kPowerState: return FormatPowerState(record.PowerState, estimate && estimate->Held);
    case kCapacityPercent: return FormatPercent(CapacityPercent(record));
    case kCapacityValue:
      if (record.Capacity == BATTERY_UNKNOWN_CAPACITY) return Text();
      return FormatRecordCapacity(record.Capacity, record.ChargeNowMicroAh, record);
    case kFullCharged: return FormatRecordCapacity(record.FullChargedCapacity, record.ChargeFullMicroAh, record);
    case kDesigned: return FormatRecordCapacity(record.DesignedCapacity, record.ChargeDesignMicroAh, record);
    case kVoltage:
      if (record.Voltage == BATTERY_UNKNOWN_VOLTAGE) return Text();
    {
      Text text = FormatUnsigned(record.Voltage);
      AppendUnit(text, kMillivolts);
      return text;
    }
    case kRate: {
      // The rate is cast to the marker's unsigned type for the comparison only; the text below is
      // made from the uncast value.
      if (static_cast<std::uint32_t>(record.Rate) == BATTERY_UNKNOWN_RATE) return Text();
      Text text = FormatNumber(DecimalText(record.Rate));
      if (!relative) AppendUnit(text, kMilliwatts);
      return text;
    }
    case kChemistry: return ChemistryName(record.Chemistry);
    case kLowCapacity1: return FormatRecordCapacity(record.DefaultAlert1, record.ChargeAlarmMicroAh, record);
    // Unlike the first alert, this value and the critical bias come with no µAh figure here, so in
    // mAh they are converted through the voltage.
    case kLowCapacity2: return FormatCapacity(record.DefaultAlert2, relative, record.Voltage);
    case kCriticalBias: return FormatCapacity(record.CriticalBias, relative, record.Voltage);
    case kCycles:  // 0 is a driver without a count
      return record.CycleCount == 0 ? Text() : FormatUnsigned(record.CycleCount);
    case kTemperature: return FormatTemperature(record.Temperature);
    case kDischargeRemaining:
      return FormatDuration(estimate ? estimate->TimeToEmptySeconds : record.DischargeRemainingSeconds);
    case kDischargeTotal:
      return FormatDuration(estimate ? estimate->FullDischargeSeconds : record.DischargeTotalSeconds);
    case kChargeRemaining:
      return FormatDuration(estimate ? estimate->TimeToFullSeconds : record.ChargeRemainingSeconds);
    case kChargeTotal: return FormatDuration(estimate ? estimate->FullChargeSeconds : record.ChargeTotalSeconds);
    case kHealth: {
      // Full-charged over designed capacity, not capped: 45000 of 50000 gives 90.0%, 52000 of
      // 50000 gives 104.0%. A designed capacity of 0 yields an empty text instead of a division by
      // zero.
      double health = record.DesignedCapacity == 0
                          ? 0.0
                          : record.FullChargedCapacity * 100.0 / record.DesignedCapacity;
      return health != 0.0 ? Format(u"%0.1f%%", health) : Text();
    }
    default: return Text();
  }
}

void InfoList::SetupInfoList(std::unique_ptr<ListViewPort> control) {
  Setup(std::move(control), kInfoColumns, 1);
  rows_.Clear();
  // The page has a row per property and the one without a battery, never more.
  SetGrowthStep(kInfoRows);
  SetTitleId(8);
}

void InfoList::Populate() {
  if (ItemCount() == 0) {
    // First in the rows' own order; shown only while the others are not.
    AddItem(InfoRow(kNoBatteryRow, 0));
    // The loop counter becomes the sort position and kRowOrder supplies the property: position 9
    // holds property 21, position 10 holds property 9.
    for (int n = 0; n < kInfoProperties; ++n) AddItem(InfoRow(kRowOrder[n], static_cast<std::uint32_t>(n)));
  }
  Clock& clock = clock_ ? *clock_ : SystemClock();
  // The substitute source is used for the refresh only when both the devices and the clock are
  // set.
  if (devices_ && clock_) {
    RefreshBatterySet(batteries_, *devices_, *clock_);
  } else {
    RefreshBatterySet(batteries_);
  }
  // Both methods stay current, so that a change of the option shows at once.
  const std::uint32_t tick = clock.TickCount();
  // The 32-bit difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 is
  // 512 ms. The first refresh adds nothing, as there is no earlier tick to measure from.
  if (ticking_) elapsed_ms_ += static_cast<std::uint32_t>(tick - last_tick_);
  last_tick_ = tick;
  ticking_ = true;
  ac_ = AcState::kUnknown;
  // The supply is asked only without a battery; otherwise ac_ stays kUnknown.
  if (CurrentCount(batteries_) == 0) ac_ = (devices_ ? *devices_ : SystemBatteryDevices()).AcPower();
  estimator_.Update(batteries_.Current.data(), batteries_.Current.size(), elapsed_ms_, resumed_);
  // Cleared after the update has seen it, so one resume restarts the rates once.
  resumed_ = false;
  FillInfoValues();
}

void InfoList::AppendToSummary(TextView text) {
  if (text.empty()) return;
  for (TextView part : {TextView(u"  "), text}) {
    // A part that would pass the limit is dropped whole, not cut.
    if (summary_.size() + part.size() <= kMaxSummaryChars) summary_ += part;
  }
}

void InfoList::FillInfoValues() {
  summary_.clear();
  if (CurrentCount(batteries_) == 0) {
    // The power-state row stays visible without a battery when the supply's state is known, so old
    // texts are cleared from every column before the first gets the supply's state.
    for (int battery = 0; battery < kInfoBatteries; ++battery) SetInfoValue(battery, kPowerStateRow, u"");
    SetInfoValue(0, kPowerStateRow, NoBatteryPowerText(ac_));
    return;
  }
  const bool from_rate = ProcessOptions().EstimateMethod != kEstimateFromCapacityChange;
  // Batteries beyond the value columns are read but not shown.
  const std::size_t count = std::min<std::size_t>(CurrentCount(batteries_), kInfoBatteries);
  for (std::size_t i = 0; i < count; ++i) {
    const BatteryRecord& record = *CurrentRecord(batteries_, i);
    const int battery = static_cast<int>(i);
    const Estimate estimate = estimator_.ForBattery(i);
    const Estimate* smoothed = from_rate ? &estimate : nullptr;
    // Properties run in id order, not row order, and the summary relies on it: percentage (5)
    // starts it, the remaining times (17 and 19) follow.
    for (std::int32_t property = 0; property < kInfoProperties; ++property) {
      Text value = InfoValueText(record, property, smoothed);
      if (property == kHealth && value.empty()) continue;  // a zero quotient is not written
      SetInfoValue(battery, property, value);
      if (battery != 0) continue;
      if (property == kCapacityPercent) {
        summary_ = value.substr(0, kMaxSummaryChars);
      } else if (property == kDischargeRemaining || property == kChargeRemaining) {
        AppendToSummary(value);
      } else if (property == kChargeTotal) {
        // Reaching the last time property is only the cue to append the power state, so that it
        // ends the summary; the charge total itself is not added.
        AppendToSummary(FormatPowerState(record.PowerState, smoothed && smoothed->Held));
      }
    }
  }
}

// Searches by property id because a row's index need not equal its id. An id with no row is
// ignored.
void InfoList::SetInfoValue(int battery, std::int32_t property_id, TextView text) {
  for (int i = 0; i < rows_.Count(); ++i) {
    if (rows_.At(i).PropertyId == property_id) {
      rows_.At(i).SetValue(battery, text);
      return;
    }
  }
}

bool InfoList::IsItemShown(const ListItem& item, int) {
  return InfoRowShown(static_cast<const InfoRow&>(item).PropertyId, CurrentCount(batteries_), ac_);
}

void InfoList::ShowValues() {
  int shown = 0;
  for (int i = 0; i < rows_.Count(); ++i) shown += IsItemShown(rows_.At(i), i) ? 1 : 0;
  if (shown != RowCount()) {
    Refresh(true);
  } else {
    RefreshRows();
  }
}

void InfoList::ShowSecondValueColumn() {
  ListViewPort* control = Control();
  if (!control || CurrentCount(batteries_) < 2) return;
  int width = 0;
  int order = 0;
  // Only a column of width 0 is opened, so a width that is already set survives, and the column's
  // order is passed back unchanged.
  if (control->GetColumn(2, width, order) && width == 0) {
    int wide = 200;
    control->SetColumn(2, &wide, order);
  }
}

bool InfoList::ItemMatchesKey(const ListItem& key, const ListItem& item) {
  // The property id identifies a row across refreshes, while its value texts change.
  return static_cast<const InfoRow&>(key).PropertyId == static_cast<const InfoRow&>(item).PropertyId;
}

}  // namespace ohm
