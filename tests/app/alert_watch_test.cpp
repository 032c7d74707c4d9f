/*
 * Replays series of machine reads through AlertWatch and compares the alerts that fire at each
 * read with a string of letters. Snapshot expands a compact table row into a full MachineSnapshot,
 * and Letters shortens the fired alerts to the form that the table uses. One watch lives through a
 * whole series, so what a read is expected to fire depends on the reads before it. Further tests
 * cover the combined level of two batteries, the wording of the alerts and the way the options and
 * the system's levels become alert levels.
 */
#include "app/alert_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ohm {
namespace {

using S = SourceStatus;
constexpr AcState kOut = AcState::kOffline, kIn = AcState::kOnline, kNoAc = AcState::kUnknown;

// One battery of a read. A row that gives only percent and status gets a full capacity of 50000
// and a charge limit of 0; the capacity matters as soon as two batteries of different size are
// combined.
struct Bat {
  double Percent;  // below 0: capacity unknown
  SourceStatus Status;
  std::uint32_t Full = 50000;
  std::uint8_t Limit = 0;
};

// A device battery of a read. The rows for a device that reports only a word set Percent to -1 and
// fill Level instead.
struct Dev {
  int Percent;
  bool Charging = false;
  const char16_t* Level = u"";
};

// One step of a sequence: what the machine reports and what must fire at that very step. Devices
// stands last and has a default, so a row without peripherals ends after Expect.
struct Read {
  AcState Ac;
  std::vector<Bat> Batteries;
  std::string Expect;  // the kinds fired, as letters: L C F (charged) H (held at limit) D
  std::vector<Dev> Devices = {};
};

// Reads that follow one another on the same watch. Where a row gives no Levels, the expectations
// rest on the defaults of AlertLevels: 10 % twice fires low, and 5 % followed by 4 % fires
// critical. Changing those defaults changes what these rows must expect.
struct Sequence {
  const char* Name;
  std::vector<Read> Reads;
  AlertLevels Levels = {};
};

// Builds the snapshot afresh for each read, so nothing but the watch itself carries state from one
// step to the next.
MachineSnapshot Snapshot(const Read& read) {
  MachineSnapshot snapshot;
  snapshot.Ac = read.Ac;
  for (const Bat& bat : read.Batteries) {
    BatteryRecord record;
    record.FullChargedCapacity = bat.Full;
    // The product is a double, cut to a whole number at the end: 18 % of 50000 is 9000. A negative
    // percent must not reach the cast to an unsigned type, so it is turned into the unknown mark
    // first.
    record.Capacity = bat.Percent < 0 ? BATTERY_UNKNOWN_CAPACITY : static_cast<std::uint32_t>(bat.Percent * bat.Full / 100);
    record.Status = bat.Status;
    record.ChargeLimitPercent = bat.Limit;
    snapshot.Batteries.push_back(record);
    // One blank estimate for each battery keeps both lists the same length, so that an index means
    // the same battery in either.
    snapshot.Estimates.push_back(Estimate{});
  }
  for (const Dev& dev : read.Devices) {
    PeripheralBattery mouse;
    // Id and name are the same in each read, so that successive reads describe one mouse and not a
    // new device each time.
    mouse.Id = u"hidpp_battery_0";
    mouse.Name = u"MX Master";
    mouse.Percent = dev.Percent;
    mouse.Level = dev.Level;
    mouse.PowerState = dev.Charging ? BATTERY_CHARGING : BATTERY_DISCHARGING;
    snapshot.Peripherals.push_back(mouse);
  }
  return snapshot;
}

// Turns each alert's kind into a letter by using the enum value as an index. The string therefore
// has to follow the order of AlertKind: a kind added or moved there needs the same change here.
// Several alerts of one read give several letters, in the order they fired.
std::string Letters(const std::vector<Alert>& alerts) {
  std::string letters;
  for (const Alert& alert : alerts) letters += "LCFHD"[static_cast<int>(alert.Kind)];
  return letters;
}

// The charged alert has to be asked for, so its rows pass their level through this; the other
// levels keep their defaults.
AlertLevels ChargedAt(int percent) {
  AlertLevels levels;
  levels.ChargedPercent = percent;
  return levels;
}

// The limit alert is on by default; its rows need it switched off while all else stays as it was.
AlertLevels LimitOff() {
  AlertLevels levels;
  levels.LimitReached = false;
  return levels;
}

// An alert needs two reads in a row that call for it: 9 % and then 50 % fires nothing, 9 % twice
// fires L at the second. It then stays quiet until it is re-armed. For low at 10 %, a single read
// at 12 % does that and 11 % does not; a read on AC does it too. Two batteries count by energy: 16
// % of 50000 beside an empty 30000 is 8000 of 80000, or 10 %, the first read that counts, and 15 %
// gives 9.375 %, the second.
const Sequence kSequences[] = {
    {"a one-read flicker fires nothing; a level that stays fires once",
     {{kOut, {{50, S::kDischarging}}, ""},
      {kOut, {{9, S::kDischarging}}, ""},
      {kOut, {{50, S::kDischarging}}, ""},
      {kOut, {{4, S::kDischarging}}, ""},
      {kOut, {{50, S::kDischarging}}, ""},
      {kOut, {{9, S::kDischarging}}, ""},
      {kOut, {{9, S::kDischarging}}, "L"},
      {kOut, {{8, S::kDischarging}}, ""}}},
    {"a transient unknown state or level at 100 % fires nothing",
     {{kOut, {{100, S::kDischarging}}, ""},
      {kNoAc, {{0, S::kUnknown}}, ""},
      {kNoAc, {{0, S::kUnknown}}, ""},
      {kOut, {{-1, S::kDischarging}}, ""},
      {kOut, {{-1, S::kDischarging}}, ""},
      {kOut, {{100, S::kDischarging}}, ""},
      {kNoAc, {}, ""},
      {kNoAc, {}, ""}}},
    {"an unknown read breaks the run of reads",
     {{kOut, {{9, S::kDischarging}}, ""},
      {kNoAc, {{9, S::kUnknown}}, ""},
      {kOut, {{9, S::kDischarging}}, ""},
      {kOut, {{9, S::kDischarging}}, "L"}}},
    {"plugging in at 9 %: nothing on AC; unplugged again, low anew",
     {{kOut, {{12, S::kDischarging}}, ""},
      {kOut, {{10, S::kDischarging}}, ""},
      {kIn, {{9, S::kCharging}}, ""},
      {kIn, {{9, S::kCharging}}, ""},
      {kIn, {{3, S::kNotCharging}}, ""},
      {kIn, {{3, S::kNotCharging}}, ""},
      {kOut, {{9, S::kDischarging}}, ""},
      {kOut, {{9, S::kDischarging}}, "L"},
      {kIn, {{9, S::kCharging}}, ""},
      {kOut, {{9, S::kDischarging}}, ""},
      {kOut, {{9, S::kDischarging}}, "L"}}},
    {"low and critical in turn; critical straight away supersedes low",
     {{kOut, {{20, S::kDischarging}}, ""},
      {kOut, {{9, S::kDischarging}}, ""},
      {kOut, {{8, S::kDischarging}}, "L"},
      {kOut, {{5, S::kDischarging}}, ""},
      {kOut, {{4, S::kDischarging}}, "C"},
      {kOut, {{3, S::kDischarging}}, ""},
      {kIn, {{30, S::kCharging}}, ""},
      {kOut, {{4, S::kDischarging}}, ""},
      {kOut, {{4, S::kDischarging}}, "C"},
      {kOut, {{9, S::kDischarging}}, ""},
      {kOut, {{9, S::kDischarging}}, ""}}},
    {"two batteries draining one after the other: their combined level, by energy",
     {{kOut, {{100, S::kNotCharging}, {100, S::kDischarging, 30000}}, ""},
      {kOut, {{100, S::kNotCharging}, {4, S::kDischarging, 30000}}, ""},
      {kOut, {{100, S::kNotCharging}, {4, S::kDischarging, 30000}}, ""},
      {kOut, {{18, S::kDischarging}, {0, S::kNotCharging, 30000}}, ""},  // 11.25 %; a plain mean says 9
      {kOut, {{18, S::kDischarging}, {0, S::kNotCharging, 30000}}, ""},
      {kOut, {{16, S::kDischarging}, {0, S::kUnknown, 30000}}, ""},
      {kOut, {{15, S::kDischarging}, {0, S::kUnknown, 30000}}, "L"},
      {kOut, {{8, S::kDischarging}, {0, S::kUnknown, 30000}}, ""},
      {kOut, {{7, S::kDischarging}, {0, S::kUnknown, 30000}}, "C"}}},
    {"re-armed only after the level went 2 points back",
     {{kOut, {{10, S::kDischarging}}, ""},
      {kOut, {{10, S::kDischarging}}, "L"},
      {kOut, {{11, S::kDischarging}}, ""},
      {kOut, {{10, S::kDischarging}}, ""},
      {kOut, {{10, S::kDischarging}}, ""},
      {kOut, {{12, S::kDischarging}}, ""},
      {kOut, {{10, S::kDischarging}}, ""},
      {kOut, {{10, S::kDischarging}}, "L"}}},
    {"charged to 80 %: once on AC, again after unplugging",
     {{kIn, {{78, S::kCharging}}, ""},
      {kIn, {{80, S::kCharging}}, ""},
      {kIn, {{81, S::kCharging}}, "F"},
      {kIn, {{82, S::kCharging}}, ""},
      {kIn, {{79, S::kCharging}}, ""},
      {kIn, {{80, S::kCharging}}, ""},
      {kOut, {{85, S::kDischarging}}, ""},
      {kOut, {{84, S::kDischarging}}, ""},
      {kIn, {{84, S::kCharging}}, ""},
      {kIn, {{84, S::kCharging}}, "F"}},
     ChargedAt(80)},
    {"charged is off by default",
     {{kIn, {{100, S::kFull}}, ""}, {kIn, {{100, S::kFull}}, ""}, {kIn, {{100, S::kFull}}, ""}}},
    {"held at the charge limit on AC; charging toward it is not",
     {{kIn, {{78, S::kCharging, 50000, 80}}, ""},
      {kIn, {{79, S::kCharging, 50000, 80}}, ""},
      {kIn, {{80, S::kNotCharging, 50000, 80}}, ""},
      {kIn, {{80, S::kNotCharging, 50000, 80}}, "H"},
      {kIn, {{79, S::kNotCharging, 50000, 80}}, ""},
      {kOut, {{79, S::kDischarging, 50000, 80}}, ""},
      {kIn, {{79, S::kNotCharging, 50000, 80}}, ""},
      {kIn, {{79, S::kNotCharging, 50000, 80}}, "H"},
      {kIn, {{70, S::kNotCharging, 50000, 80}}, ""},
      {kIn, {{70, S::kNotCharging, 50000, 80}}, ""}}},
    {"held at the limit supersedes charged at the same level",
     {{kIn, {{80, S::kNotCharging, 50000, 80}}, ""},
      {kIn, {{80, S::kNotCharging, 50000, 80}}, "H"},
      {kIn, {{80, S::kNotCharging, 50000, 80}}, ""}},
     ChargedAt(80)},
    {"the limit alert can be turned off",
     {{kIn, {{80, S::kNotCharging, 50000, 80}}, ""}, {kIn, {{80, S::kNotCharging, 50000, 80}}, ""}},
     LimitOff()},
    {"a mouse's own low, not the machine's; charging re-arms it",
     {{kIn, {{100, S::kFull}}, "", {{12}}},
      {kIn, {{100, S::kFull}}, "", {{10}}},
      {kIn, {{100, S::kFull}}, "D", {{9}}},
      {kIn, {{100, S::kFull}}, "", {{8}}},
      {kIn, {{100, S::kFull}}, "", {{8, true}}},
      {kIn, {{100, S::kFull}}, "", {{7}}},
      {kIn, {{100, S::kFull}}, "D", {{7}}}}},
    {"a mouse that gives only a coarse level, on a machine without batteries",
     {{kNoAc, {}, "", {{-1, false, u"Normal"}}},
      {kNoAc, {}, "", {{-1, false, u"Low"}}},
      {kNoAc, {}, "D", {{-1, false, u"Critical"}}},
      {kNoAc, {}, "", {{-1, false, u"Low"}}},
      {kNoAc, {}, "", {{-1, false, u""}}},
      {kNoAc, {}, "", {{-1, false, u"Low"}}}}},
};

TEST(AlertWatchTest, ReplaysRecordedSequences) {
  for (const Sequence& sequence : kSequences) {
    // A new watch for each sequence, so that neither a half-finished run of reads nor an alert
    // already fired leaks into the next one.
    AlertWatch watch;
    for (std::size_t i = 0; i < sequence.Reads.size(); ++i) {
      // Empty for each read, so the letters compared are those of this read alone.
      std::vector<Alert> fired;
      watch.Update(Snapshot(sequence.Reads[i]), sequence.Levels, fired);
      // Reads are counted from 1 in the message, to match counting the rows of the table by eye.
      EXPECT_EQ(Letters(fired), sequence.Reads[i].Expect) << sequence.Name << ", read " << i + 1;
      for (const Alert& alert : fired) {
        // Only an alert about a device carries a name; those about the machine leave it empty.
        EXPECT_EQ(alert.Device, alert.Kind == AlertKind::kDeviceLow ? Text(u"MX Master") : Text()) << sequence.Name;
      }
    }
  }
}

TEST(AlertWatchTest, TheCombinedLevelAndTimeOfTwoBatteries) {
  Read read{kOut, {{15, S::kDischarging}, {0, S::kNotCharging, 30000}}, ""};
  MachineSnapshot snapshot = Snapshot(read);
  // 15 % of 50000 is 7500 mWh, out of 80000 mWh for both batteries. Dividing by 800, a hundredth
  // of that total, gives the percentage at once: 9.375.
  EXPECT_DOUBLE_EQ(CombinedPercent(snapshot), 15 * 50000 / 100 / 800.0);
  snapshot.Estimates[0].TimeToEmptySeconds = 1800;  // 7500 mWh in half an hour
  AlertWatch watch;
  std::vector<Alert> fired;
  watch.Update(snapshot, AlertLevels{}, fired);
  // The same read again: a low level fires only when a second read confirms it, so after one call
  // the list would still be empty.
  watch.Update(snapshot, AlertLevels{}, fired);
  // An assertion that ends the test, since the lines below read the first element.
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].Kind, AlertKind::kLow);
  EXPECT_DOUBLE_EQ(fired[0].Percent, 9.375);
  // The time comes from the battery that is draining; the empty one, with its blank estimate, does
  // not alter it.
  EXPECT_EQ(fired[0].SecondsLeft, 1800u);
  // One battery's level unknown: the machine's is unknown.
  snapshot.Batteries[1].Capacity = BATTERY_UNKNOWN_CAPACITY;
  // Unknown is told by a negative number. A 0 would be indistinguishable from an empty battery.
  EXPECT_LT(CombinedPercent(snapshot), 0);
}

TEST(AlertWatchTest, TheWordsOfEachAlert) {
  struct Row {
    // Kind, device, percent and seconds left, in that order. The percent is shown rounded: 9.375
    // as 9, 4.6 as 5, 79.6 as 80. Seconds become hours and minutes, 2100 as 0:35 and 37800 as
    // 10:30, and 0 seconds drops the time from the text. A device with a percent below 0 has no
    // body at all.
    Alert Given;
    const char16_t* Summary;
    const char16_t* Body;
  } rows[] = {
      {{AlertKind::kLow, u"", 9.375, 2100}, u"Battery low", u"9% left, 0:35 remaining"},
      {{AlertKind::kCritical, u"", 4.6, 0}, u"Battery critical", u"5% left"},
      {{AlertKind::kCritical, u"", 3, 37800}, u"Battery critical", u"3% left, 10:30 remaining"},
      {{AlertKind::kCharged, u"", 80, 1500}, u"Battery charged", u"80% charged, 0:25 to full"},
      {{AlertKind::kCharged, u"", 100, 0}, u"Battery charged", u"100% charged"},
      {{AlertKind::kLimitReached, u"", 79.6, 0}, u"Charge limit reached", u"Held at 80%, the charge limit"},
      {{AlertKind::kDeviceLow, u"MX Master", 9, 0}, u"MX Master battery low", u"9% left"},
      {{AlertKind::kDeviceLow, u"MX Master", -1, 0}, u"MX Master battery low", u""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(AlertSummary(row.Given), Text(row.Summary));
    EXPECT_EQ(AlertBody(row.Given), Text(row.Body));
  }
}

TEST(AlertWatchTest, TheOptionsOverTheSystemsLevels) {
  AppOptions options;
  // Untouched options follow the system's levels, given here as 12 and 4.
  AlertLevels levels = AlertLevelsOf(options, 12, 4);
  EXPECT_EQ(levels.LowPercent, 12);
  EXPECT_EQ(levels.CriticalPercent, 4);
  EXPECT_EQ(levels.ChargedPercent, 0);
  EXPECT_TRUE(levels.LimitReached);
  // A 0 switches the alert off; it does not fall back to the system's level, although 12 and 4 are
  // passed again below.
  options.AlertLow = 0;
  options.AlertCritical = 0;
  options.AlertLimitReached = 0;
  options.AlertChargedPercent = 80;
  levels = AlertLevelsOf(options, 12, 4);
  EXPECT_EQ(levels.LowPercent, 0);
  EXPECT_EQ(levels.CriticalPercent, 0);
  EXPECT_EQ(levels.ChargedPercent, 80);
  EXPECT_FALSE(levels.LimitReached);
  options.AlertChargedPercent = 101;  // from a hand-edited .cfg
  // A percentage out of range turns the charged alert off and is not cut to 100.
  EXPECT_EQ(AlertLevelsOf(options, 12, 4).ChargedPercent, 0);
}

}  // namespace
}  // namespace ohm
