/*
 * Keeps object and window pairs in a flat list searched from the front, where a null object marks
 * a free slot that Add reuses.
 */
#include "gui/handle_map.h"

namespace ohm {

void HandleMap::Add(void* object, void* window) {
  for (Entry& entry : entries_) {
    if (!entry.Object) {
      entry = {object, window};
      return;
    }
  }
  // With 8 slots all taken, the list grows to 16 and the pair lands at index 8.
  const std::size_t first_new = entries_.size();
  entries_.resize(entries_.size() + kGrowthStep);
  entries_[first_new] = {object, window};
}

bool HandleMap::Remove(void* object) {
  for (Entry& entry : entries_) {
    if (entry.Object == object) {
      entry = {};
      return true;
    }
  }
  return false;
}

void* HandleMap::Find(void* window) const {
  for (const Entry& entry : entries_) {
    if (entry.Object && entry.Window == window) return entry.Object;
  }
  return nullptr;
}

HandleMap& DialogMap() {
  static HandleMap map;
  return map;
}

HandleMap& WindowMap() {
  static HandleMap map;
  return map;
}

}  // namespace ohm
