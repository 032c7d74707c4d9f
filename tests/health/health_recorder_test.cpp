// The reads of the batteries leave at most a line a battery a day, and look
// at the file only when a line may be due.
#include "health/health_recorder.h"

#include <gtest/gtest.h>

#include "core/civil_days.h"
#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

constexpr const char16_t* kPath = u"/state/battery-history.tsv";
constexpr std::uint64_t kTicksPerDay = 864000000000ULL;

void Name(char16_t (&field)[kBatteryTextChars], TextView text) {
  std::copy(text.begin(), text.end(), field);
  field[text.size()] = 0;
}

MachineSnapshot Snapshot(std::int32_t day, std::uint32_t full, std::uint32_t cycles) {
  MachineSnapshot s;
  s.Time = FileTime::FromValue((static_cast<std::uint64_t>(day) + 134774) * kTicksPerDay + kTicksPerDay / 2);
  BatteryRecord r;
  Name(r.ManufactureName, u"SMP");
  Name(r.DeviceName, u"DELL 7RDGP45O");
  Name(r.SerialNumber, u"4711  ");
  r.Chemistry[0] = 'L';
  r.Chemistry[1] = 'i';
  r.Chemistry[2] = 'P';
  r.DesignedCapacity = 42000;
  r.FullChargedCapacity = full;
  r.CycleCount = cycles;
  s.Batteries.push_back(r);
  BatteryRecord relative = r;
  relative.Capabilities = BATTERY_CAPACITY_RELATIVE;  // percent, not mWh: nothing to keep
  s.Batteries.push_back(relative);
  s.Ids = {u"BAT0", u"BAT1"};
  return s;
}

TEST(HealthRecorderTest, ALineABatteryADayAndTheFileReadOnlyWhenOneMayBeDue) {
  FakeFiles files;
  files.folders.insert(u"/state");
  HealthRecorder recorder{Text(kPath)};
  const std::int32_t day = DaysFromCivil({2027, 1, 4});
  EXPECT_EQ(recorder.Record(files, Snapshot(day, 40000, 5)).Appended, 1u);
  const int reads = files.read_count;
  // A thousand refreshes that day, a new cycle among them: no read, no line.
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(recorder.Record(files, Snapshot(day, 40000 + i % 3, 5 + i / 500)).Appended, 0u);
  EXPECT_EQ(files.read_count, reads);
  // The next day with nothing changed: one look, no line.
  EXPECT_EQ(recorder.Record(files, Snapshot(day + 1, 40000, 5)).Appended, 0u);
  EXPECT_EQ(files.read_count, reads + 1);
  EXPECT_EQ(recorder.Record(files, Snapshot(day + 1, 40000, 5)).Appended, 0u);
  EXPECT_EQ(files.read_count, reads + 1);
  // A cycle more: a line.
  EXPECT_EQ(recorder.Record(files, Snapshot(day + 1, 40000, 6)).Appended, 1u);

  Ledger ledger;
  ParseLedger(files.Contents(kPath), ledger);
  ASSERT_EQ(ledger.Lines.size(), 2u);
  ASSERT_EQ(ledger.Batteries.size(), 1u);
  EXPECT_EQ(ledger.Batteries[0].Battery.Serial, u"4711");
  EXPECT_EQ(ledger.Batteries[0].Chemistry, u"LiP");
  EXPECT_EQ(ledger.Lines[1].Sample.Day, day + 1);
  EXPECT_EQ(ledger.Lines[1].Sample.CycleCount, 6);
}

TEST(HealthRecorderTest, AnotherWriterOfTheSameDayIsNotRepeated) {
  FakeFiles files;
  files.folders.insert(u"/state");
  const std::int32_t day = DaysFromCivil({2027, 1, 4});
  HealthRecorder window{Text(kPath)};
  HealthRecorder loop{Text(kPath)};
  EXPECT_EQ(window.Record(files, Snapshot(day, 40000, 5)).Appended, 1u);
  EXPECT_EQ(loop.Record(files, Snapshot(day, 39000, 6)).Appended, 0u);
  Ledger ledger;
  ParseLedger(files.Contents(kPath), ledger);
  EXPECT_EQ(ledger.Lines.size(), 1u);
}

TEST(HealthRecorderTest, NoPathRecordsNothing) {
  FakeFiles files;
  HealthRecorder off{Text()};
  EXPECT_EQ(off.Record(files, Snapshot(20000, 40000, 5)).Appended, 0u);
  EXPECT_TRUE(files.files.empty());
}

}  // namespace
}  // namespace ohm
