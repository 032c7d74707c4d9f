// The rows of a list, held by value in blocks of a fixed number of records.
// A new block is added when the last one is full and no record ever moves, so
// a row costs the same to add whether the list holds ten or a million.
// Record indices never change while the list lives: rows are only appended,
// and the only removals are clearing the whole list and sorting it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <new>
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
  // Records per block; takes effect while the storage holds no rows.
  virtual void SetGrowthStep(int step) = 0;
};

template <class Row>
class RowBlock : public RowStorage {
 public:
  RowBlock() = default;
  RowBlock(const RowBlock&) = delete;
  RowBlock& operator=(const RowBlock&) = delete;
  ~RowBlock() override { Clear(); }

  int Count() const override { return static_cast<int>(count_); }
  Row& At(int index) override { return *Slot(static_cast<std::size_t>(index)); }
  const Row& At(int index) const override { return *Slot(static_cast<std::size_t>(index)); }
  ListItem* Append(const ListItem& item) override {
    const Row* row = dynamic_cast<const Row*>(&item);
    if (!row) return nullptr;
    if (count_ == blocks_.size() << shift_) {
      // Never throws: a block that cannot be had leaves the row out.
      Block block(new (std::nothrow) Storage[std::size_t{1} << shift_]);
      if (!block) return nullptr;
      blocks_.push_back(std::move(block));
    }
    Row* stored = new (Place(count_)) Row(*row);
    ++count_;
    return stored;
  }
  void Clear() override {
    for (std::size_t i = 0; i < count_; ++i) std::destroy_at(Slot(i));
    count_ = 0;
  }
  void Release() override {
    for (std::size_t i = 0; i < count_; ++i) Slot(i)->Cleanup();
    Clear();
    std::vector<Block>().swap(blocks_);
  }
  void Sort(bool (*less)(const ListItem&, const ListItem&, void*), void* context) override {
    // Rows already in order stay as they are, without the sort's copy of them.
    bool in_order = true;
    for (std::size_t i = 1; i < count_ && in_order; ++i) in_order = !less(*Slot(i), *Slot(i - 1), context);
    if (in_order) return;
    std::vector<Row> sorted;
    sorted.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) sorted.push_back(std::move(*Slot(i)));
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) { return less(a, b, context); });
    for (std::size_t i = 0; i < count_; ++i) *Slot(i) = std::move(sorted[i]);
  }
  std::size_t ItemSize() const override { return sizeof(Row); }
  void SetGrowthStep(int step) override {
    if (count_ != 0) return;
    // Whole powers of two, so that finding a record is a shift and a mask.
    const auto shift = static_cast<unsigned>(std::bit_width(std::bit_ceil(static_cast<unsigned>(std::max(step, 1)))) - 1);
    if (shift != shift_) blocks_.clear();
    shift_ = shift;
  }

 private:
  struct Storage {
    alignas(Row) unsigned char Bytes[sizeof(Row)];
  };
  using Block = std::unique_ptr<Storage[]>;

  void* Place(std::size_t index) const {
    return blocks_[index >> shift_][index & ((std::size_t{1} << shift_) - 1)].Bytes;
  }
  Row* Slot(std::size_t index) const { return std::launder(static_cast<Row*>(Place(index))); }

  std::vector<Block> blocks_;
  std::size_t count_ = 0;
  unsigned shift_ = 5;  // 32 records a block
};

}  // namespace ohm
