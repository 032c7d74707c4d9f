// The rows of a list, held by value in one block that grows a step at a time.
// Record indices never change while the list lives: rows are only appended,
// and the only removal is clearing the whole list.
#pragma once

#include <algorithm>
#include <vector>

#include "itemlist/list_item.h"

namespace ohm {

class RowStorage {
 public:
  virtual ~RowStorage() = default;
  virtual int Count() const = 0;
  virtual ListItem& At(int index) = 0;
  virtual const ListItem& At(int index) const = 0;
  // Copies the template into a new record at the end; it must be of the
  // block's row type. Returns the stored record, or null when it cannot be stored.
  virtual ListItem* Append(const ListItem& item) = 0;
  // Row count to 0; the storage is kept for reuse.
  virtual void Clear() = 0;
  // Calls Cleanup of every row, then frees the storage.
  virtual void Release() = 0;
  // Sorts the records themselves (the command-line path has no control to sort).
  virtual void Sort(bool (*less)(const ListItem&, const ListItem&, void*), void* context) = 0;
  virtual std::size_t ItemSize() const = 0;
  virtual void SetGrowthStep(int step) = 0;
};

template <class Row>
class RowBlock : public RowStorage {
 public:
  int Count() const override { return static_cast<int>(rows_.size()); }
  Row& At(int index) override { return rows_[static_cast<std::size_t>(index)]; }
  const Row& At(int index) const override { return rows_[static_cast<std::size_t>(index)]; }
  ListItem* Append(const ListItem& item) override {
    const Row* row = dynamic_cast<const Row*>(&item);
    if (!row) return nullptr;
    if (rows_.size() == rows_.capacity()) {
      std::size_t capacity = rows_.capacity();
      while (capacity <= rows_.size()) capacity += step_;
      rows_.reserve(capacity);
    }
    rows_.push_back(*row);
    return &rows_.back();
  }
  void Clear() override { rows_.clear(); }
  void Release() override {
    for (Row& row : rows_) row.Cleanup();
    std::vector<Row>().swap(rows_);
  }
  void Sort(bool (*less)(const ListItem&, const ListItem&, void*), void* context) override {
    const auto by = [&](const Row& a, const Row& b) { return less(a, b, context); };
    // Rows already in order stay as they are, without the sort's copy of them.
    if (std::is_sorted(rows_.begin(), rows_.end(), by)) return;
    std::stable_sort(rows_.begin(), rows_.end(), by);
  }
  std::size_t ItemSize() const override { return sizeof(Row); }
  void SetGrowthStep(int step) override { step_ = static_cast<std::size_t>(std::max(step, 1)); }

  std::size_t Capacity() const { return rows_.capacity(); }

 private:
  std::vector<Row> rows_;
  std::size_t step_ = 32;
};

}  // namespace ohm
