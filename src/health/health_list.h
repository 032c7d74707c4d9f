// The battery health page: one row per battery the history knows, with its
// latest figures and its forecast.
#pragma once

#include <cstdint>
#include <vector>

#include "health/ledger_entry.h"
#include "itemlist/item_list.h"
#include "itemlist/report_html.h"

namespace ohm {

// A row is a view of one history that the list holds: it moves as a pointer
// when the rows are sorted.
class HealthRow final : public ListItem {
 public:
  explicit HealthRow(const BatteryHistory* history = nullptr) : History(history) {}
  const char16_t* GetText(int column, std::span<char16_t> buffer) const override;
  TextView GetTextView(int column, std::span<char16_t> buffer) const override;
  // Numbers and dates by value; names by their texts.
  int Compare(int column, const ListItem& other) const override;

  const BatteryHistory* History;  // with at least one sample
};

class HealthList : public ItemList {
 public:
  void SetupHealthList(std::unique_ptr<ListViewPort> control);
  // Rows for the histories anew, sorted as the page was.
  void Fill(std::vector<BatteryHistory> batteries);

  RowStorage& ItemStorage() override { return rows_; }
  const RowStorage& ItemStorage() const override { return rows_; }
  bool ItemMatchesKey(const ListItem& key, const ListItem& item) override { return false; }
  bool IsColumnSearchable(int column) override { return true; }
  void OnSubItemPrePaint(const ListItem& item, CustomDrawRecord& record) override { ShadeOddRow(record); }
  void WriteHtmlHead(OutputFile& file, ReportFormat format) override { WriteBatteryPageHead(*this, file, format); }
  void WriteHtmlFoot(OutputFile& file, ReportFormat format) override { WriteBatteryPageFoot(*this, file, format); }

 private:
  RowBlock<HealthRow> rows_;
  std::vector<BatteryHistory> histories_;  // what the rows show
};

}  // namespace ohm
