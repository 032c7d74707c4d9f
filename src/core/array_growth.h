// How a growing array's capacity advances: by whole steps until it holds the
// index. The array itself (allocation, copy) is the container's business.
#pragma once

#include <cstddef>
#include <limits>

namespace ohm {

// The capacity unchanged when `index` already fits; otherwise the capacity plus
// the fewest whole steps that make it exceed `index`. A step of 0 counts as 1.
// 0 when no such capacity is representable.
constexpr std::size_t GrownCapacity(std::size_t capacity, std::size_t index, std::size_t step) {
  if (index < capacity) return capacity;
  if (index == std::numeric_limits<std::size_t>::max()) return 0;
  if (step == 0) step = 1;
  const std::size_t missing = index - capacity + 1;
  const std::size_t steps = missing / step + (missing % step != 0 ? 1 : 0);
  if (steps > (std::numeric_limits<std::size_t>::max() - capacity) / step) return 0;
  return capacity + steps * step;
}

}  // namespace ohm
