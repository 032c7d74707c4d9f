// The battery health page: one row per battery the history knows, with its
// latest figures and its forecast.
#pragma once

#include <cstdint>
#include <vector>

#include "health/ledger_entry.h"
#include "itemlist/row_page_list.h"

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

class HealthList : public RowPageList<HealthRow> {
 public:
  void SetupHealthList(std::unique_ptr<ListViewPort> control);
  // Rows for the histories anew, sorted as the page was.
  void Fill(std::vector<BatteryHistory> batteries);

 private:
  std::vector<BatteryHistory> histories_;  // what the rows show
};

}  // namespace ohm
