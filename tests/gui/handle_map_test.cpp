#include "gui/handle_map.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(HandleMapTest, GrowsByEightAndReusesFreedSlots) {
  HandleMap map;
  int objects[10] = {};
  int windows[10] = {};
  for (int i = 0; i < 8; ++i) map.Add(&objects[i], &windows[i]);
  EXPECT_EQ(map.Capacity(), 8);
  map.Add(&objects[8], &windows[8]);  // the ninth grows the array
  EXPECT_EQ(map.Capacity(), 16);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(map.Find(&windows[i]), &objects[i]);

  EXPECT_TRUE(map.Remove(&objects[3]));
  EXPECT_FALSE(map.Remove(&objects[3]));
  EXPECT_EQ(map.Find(&windows[3]), nullptr);
  map.Add(&objects[9], &windows[9]);  // takes the freed slot, no growth
  EXPECT_EQ(map.Capacity(), 16);
  EXPECT_EQ(map.Find(&windows[9]), &objects[9]);
  EXPECT_EQ(map.Find(nullptr), nullptr);  // free slots never match
}

}  // namespace
}  // namespace ohm
