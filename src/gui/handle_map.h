// Which object owns which window handle: the shared dialog and window
// procedures find their object here.
#pragma once

#include <vector>

namespace ohm {

class HandleMap {
 public:
  static constexpr int kGrowthStep = 8;

  // Stores the pair in the first free slot; grows by eight slots when none is free.
  void Add(void* object, void* window);
  // Frees the first slot of that object; false when it holds none.
  bool Remove(void* object);
  // The object of the first slot with that window, or null.
  void* Find(void* window) const;
  int Capacity() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    void* Object = nullptr;
    void* Window = nullptr;
  };
  std::vector<Entry> entries_;
};

// The registries of the dialog objects and of the window objects.
HandleMap& DialogMap();
HandleMap& WindowMap();

}  // namespace ohm
