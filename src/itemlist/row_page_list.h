// A page whose rows are all of one type, as the battery log and the battery
// health pages are: the odd rows shaded, every column searched, no key that
// matches a row, and the battery pages' HTML head and foot.
#pragma once

#include "itemlist/item_list.h"
#include "itemlist/report_html.h"
#include "itemlist/row_block.h"

namespace ohm {

template <class Row>
class RowPageList : public ItemList {
 public:
  RowStorage& ItemStorage() override { return rows_; }
  const RowStorage& ItemStorage() const override { return rows_; }
  bool ItemMatchesKey(const ListItem& key, const ListItem& item) override { return false; }
  bool IsColumnSearchable(int column) override { return true; }
  void OnSubItemPrePaint(const ListItem& item, CustomDrawRecord& record) override { ShadeOddRow(record); }
  void WriteHtmlHead(OutputFile& file, ReportFormat format) override { WriteBatteryPageHead(*this, file, format); }
  void WriteHtmlFoot(OutputFile& file, ReportFormat format) override { WriteBatteryPageFoot(*this, file, format); }

 protected:
  RowBlock<Row> rows_;
};

}  // namespace ohm
