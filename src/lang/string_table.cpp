/*
 * Builds the table of built-in texts at compile time and finds entries in it by binary search. The
 * search needs strictly ascending ids, which the static assertion checks during compilation.
 */
#include "lang/string_table.h"

#include <algorithm>

namespace ohm {

namespace {

// The macro used for an entry in the included list sets its IsFormat; the u"" in front turns the
// joined literal into UTF-16.
constexpr StringEntry kStrings[] = {
#define OHM_STRING(id, text) {id, false, u"" text},
#define OHM_FORMAT(id, text) {id, true, u"" text},
#include "res/string_table.inc"
#undef OHM_STRING
#undef OHM_FORMAT
};

constexpr bool IdsAscend() {
  for (std::size_t i = 1; i < std::size(kStrings); ++i) {
    if (kStrings[i - 1].Id >= kStrings[i].Id) return false;
  }
  return true;
}
static_assert(IdsAscend(), "res/string_table.inc must list each id once, ascending");

}  // namespace

std::span<const StringEntry> StringTable() { return kStrings; }

const StringEntry* FindString(std::uint32_t id) {
  const auto* end = std::end(kStrings);
  const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                    [](const StringEntry& e, std::uint32_t v) { return e.Id < v; });
  // lower_bound stops at the first id not below the wanted one: with ids 10 and 20, a search for
  // 15 lands on 20, so equality is checked too.
  return (it != end && it->Id == id) ? it : nullptr;
}

}  // namespace ohm
