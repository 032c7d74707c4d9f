// The battery information page: one row per battery property and one value
// column per battery, for up to four batteries.
#pragma once

#include <array>
#include <cstdint>

#include "battery/battery_set.h"
#include "battery/battery_devices.h"
#include "battery/estimator.h"
#include "itemlist/item_list.h"
#include "itemlist/report_html.h"

namespace ohm {

class BatteryDevices;
class Clock;

inline constexpr int kInfoProperties = 22;
inline constexpr int kInfoBatteries = 4;
// The properties and the row that stands in for them when there is no battery.
inline constexpr int kInfoRows = kInfoProperties + 1;

class InfoRow : public ListItem {
 public:
  InfoRow() = default;
  InfoRow(std::int32_t property_id, std::uint32_t row_order) : PropertyId(property_id), RowOrder(row_order) {}

  const char16_t* GetText(int column, std::span<char16_t> buffer) const override;
  TextView GetTextView(int column, std::span<char16_t> buffer) const override;
  // By the fixed row order, whatever the column.
  int Compare(int column, const ListItem& other) const override;
  // Stores the text (at most 254 characters) as the value of a battery.
  void SetValue(int battery, TextView text);

  std::int32_t PropertyId = 0;
  std::int32_t ValueKind = 0;  // 0 until a value is stored, then 1 (text)
  std::uint32_t RowOrder = 0;
  // Texts of their own size: a run touches a few bytes per value, not a
  // page per row.
  std::array<Text, kInfoBatteries> Values;
};

class InfoList : public ItemList {
 public:
  // Takes the control (none for the command-line export) and the columns.
  void SetupInfoList(std::unique_ptr<ListViewPort> control);
  // Reads the batteries from this source instead of the system's (tests).
  void SetBatterySource(BatteryDevices* devices, Clock* clock) {
    devices_ = devices;
    clock_ = clock;
  }

  // Builds the rows once, reads the batteries, fills the values.
  void Populate() override;
  void FillInfoValues();
  void SetInfoValue(int battery, std::int32_t property_id, TextView text);
  // Brings the control's rows up to date with the last read: in place while
  // the same rows show, all anew when the last battery went or the first came.
  void ShowValues();
  // Shows the second battery's column when a second battery has come.
  void ShowSecondValueColumn();
  // The machine has resumed: the next refresh starts the smoothed rates again.
  void NoteResume() { resumed_ = true; }

  const Text& BatterySummary() const { return summary_; }
  const BatterySet& Batteries() const { return batteries_; }
  const SmoothedEstimator& Estimator() const { return estimator_; }

  RowStorage& ItemStorage() override { return rows_; }
  const RowStorage& ItemStorage() const override { return rows_; }
  bool ItemMatchesKey(const ListItem& key, const ListItem& item) override;
  bool IsColumnSearchable(int column) override { return true; }
  bool IsItemShown(const ListItem& item, int item_index) override;
  bool IncludeInSaveAll(const ListItem& item) override { return IsItemShown(item, 0); }
  // The power source as the last read without a battery found it.
  AcState NoBatteryAc() const { return ac_; }
  void OnSubItemPrePaint(const ListItem& item, CustomDrawRecord& record) override { ShadeOddRow(record); }
  void WriteHtmlHead(OutputFile& file, ReportFormat format) override { WriteBatteryPageHead(*this, file, format); }
  void WriteHtmlFoot(OutputFile& file, ReportFormat format) override { WriteBatteryPageFoot(*this, file, format); }

 private:
  void AppendToSummary(TextView text);

  RowBlock<InfoRow> rows_;
  BatterySet batteries_;
  Text summary_;
  AcState ac_ = AcState::kUnknown;  // read only while there is no battery
  BatteryDevices* devices_ = nullptr;
  Clock* clock_ = nullptr;
  SmoothedEstimator estimator_;
  // The tick count widened to 64 bits, from the first refresh on.
  std::uint64_t elapsed_ms_ = 0;
  std::uint32_t last_tick_ = 0;
  bool ticking_ = false;
  bool resumed_ = false;
};

// The value text of one property of a battery, as the page shows it: the
// times and the held state from `estimate` when one is given, else the times
// that the battery set measured from the capacity change.
Text InfoValueText(const BatteryRecord& record, std::int32_t property_id, const Estimate* estimate = nullptr);

}  // namespace ohm
