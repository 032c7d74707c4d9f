// Behaviour tests of ItemList that run against any list-view port: natively on
// the in-memory model, under Wine also on a real SysListView32 control.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "itemlist/item_list.h"

namespace ohm::test {

// Counts what ItemList does to the control it drives.
class CountingPort : public ListViewPort {
 public:
  explicit CountingPort(std::unique_ptr<ListViewPort> inner) : inner_(std::move(inner)) {}
  int cell_writes = 0;
  int row_inserts = 0;
  int row_deletes = 0;
  ListViewPort& Inner() { return *inner_; }

  bool InsertColumn(int i, int w, TextView t) override { return inner_->InsertColumn(i, w, t); }
  bool GetColumn(int i, int& w, int& o) override { return inner_->GetColumn(i, w, o); }
  void SetColumn(int i, const int* w, int o) override { inner_->SetColumn(i, w, o); }
  void AutoSizeColumn(int i) override { inner_->AutoSizeColumn(i); }
  int TextWidth(TextView t) override { return inner_->TextWidth(t); }
  void CreateImageLists() override { inner_->CreateImageLists(); }
  bool HasHeaderImages() override { return inner_->HasHeaderImages(); }
  void SetHeaderImage(int i, int image) override { inner_->SetHeaderImage(i, image); }
  int InsertRow(int p, const char16_t* t, int image, std::intptr_t param, int indent, int overlay) override {
    ++row_inserts;
    return inner_->InsertRow(p, t, image, param, indent, overlay);
  }
  bool DeleteRow(int row) override {
    ++row_deletes;
    return inner_->DeleteRow(row);
  }
  void DeleteAllRows() override { inner_->DeleteAllRows(); }
  int RowCount() override { return inner_->RowCount(); }
  std::size_t GetCellText(int r, int c, std::span<char16_t> b) override { return inner_->GetCellText(r, c, b); }
  void SetCellText(int r, int c, const char16_t* t) override {
    ++cell_writes;
    inner_->SetCellText(r, c, t);
  }
  bool GetRowParam(int r, std::intptr_t& p) override { return inner_->GetRowParam(r, p); }
  bool GetRowImage(int r, int& i, int& o) override { return inner_->GetRowImage(r, i, o); }
  void SetRowImage(int r, int i, int o) override { inner_->SetRowImage(r, i, o); }
  std::uint32_t GetRowState(int r, std::uint32_t m) override { return inner_->GetRowState(r, m); }
  void SetRowState(int r, std::uint32_t s, std::uint32_t m) override { inner_->SetRowState(r, s, m); }
  int SelectedCount() override { return inner_->SelectedCount(); }
  int NextRow(int s, std::uint32_t st) override { return inner_->NextRow(s, st); }
  void EnsureVisible(int r) override { inner_->EnsureVisible(r); }
  void Sort(RowComparator c, void* ctx) override { inner_->Sort(c, ctx); }
  std::uint32_t ExtendedStyle() override { return inner_->ExtendedStyle(); }
  void SetExtendedStyle(std::uint32_t s) override { inner_->SetExtendedStyle(s); }
  void SetFocus() override { inner_->SetFocus(); }

 private:
  std::unique_ptr<ListViewPort> inner_;
};

// How a test gets a port and reads what only the port itself knows.
struct PortFactory {
  std::string name;
  std::function<std::unique_ptr<ListViewPort>()> make;
  // The image shown in a column's header, -1 for none.
  std::function<int(ListViewPort&, int)> header_image;
};

inline void PrintTo(const PortFactory& factory, std::ostream* os) { *os << factory.name; }

// A row of three texts; column 2 compares as numbers, the others by text.
class TestRow : public ListItem {
 public:
  TestRow(Text a, Text b, int number) : a_(std::move(a)), b_(std::move(b)), number_(number) {}
  const char16_t* GetText(int column, std::span<char16_t> buffer) const override;
  int Compare(int column, const ListItem& other) const override;
  void SetB(Text b) { b_ = std::move(b); }
  int number() const { return number_; }

 private:
  Text a_;
  Text b_;
  int number_;
};

class TestList : public ItemList {
 public:
  RowStorage& ItemStorage() override { return rows_; }
  const RowStorage& ItemStorage() const override { return rows_; }
  void OnSubItemPrePaint(const ListItem& item, CustomDrawRecord& record) override { ShadeOddRow(record); }
  bool IsItemShown(const ListItem& item, int index) override { return !hidden_rows || (index % 2) == 0; }
  bool hidden_rows = false;

 private:
  RowBlock<TestRow> rows_;
};

class ItemListBehaviour : public testing::TestWithParam<PortFactory> {
 protected:
  void SetUp() override;
  // Adds and shows one row.
  void Add(Text a, Text b, int number);
  // The texts of column c, top to bottom.
  std::vector<Text> ColumnTexts(int column);
  int HeaderImage(int column) { return GetParam().header_image(counting_->Inner(), column); }

  TestList list_;
  CountingPort* counting_ = nullptr;
};

}  // namespace ohm::test
