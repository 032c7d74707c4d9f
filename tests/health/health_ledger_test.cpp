// The battery history's lines: what a read of them keeps, and when a read of
// a battery makes a new one.
#include "health/health_ledger.h"

#include <gtest/gtest.h>

#include "core/civil_days.h"

namespace ohm {
namespace {

std::int32_t Day(int y, int m, int d) { return DaysFromCivil({y, m, d}); }

// Two lines of one battery with another battery's line between them go through AppendLedgerLine
// and ParseLedger. The reader must therefore match batteries by identity: joining a line to the
// battery of the line before it would fail here.
TEST(HealthLedgerTest, LinesRoundTripAndJoinTheirBattery) {
  LedgerEntry a;
  a.Day = Day(2026, 12, 31);
  // The blanks around the maker and the serial are deliberate. MakeIdentity drops them, so the
  // text written below holds "COMPAL" and "41167" without them.
  a.Battery = MakeIdentity(u"COMPAL ", u"PABAS0241231", u" 41167");
  a.Chemistry = u"LION";
  a.DesignMwh = 71000;
  a.FullMwh = 64211;
  a.CycleCount = 52;
  LedgerEntry b = a;
  b.Day = Day(2027, 1, 4);
  // An unknown count is written as an empty field, not as a number, and an empty field must read
  // back as kUnknownCycles. With the chemistry cleared as well, this line ends in two tabs.
  b.CycleCount = kUnknownCycles;
  b.Chemistry.clear();
  LedgerEntry other = a;
  other.Battery = MakeIdentity(u"SMP", u"Bay\tPack", u"");

  std::string text(kLedgerHeader);
  AppendLedgerLine(a, text);
  AppendLedgerLine(other, text);
  AppendLedgerLine(b, text);
  EXPECT_NE(text.find("2026-12-31\tCOMPAL\tPABAS0241231\t41167\t71000\t64211\t52\tLION\n"), std::string::npos) << text;
  EXPECT_NE(text.find("2027-01-04\tCOMPAL\tPABAS0241231\t41167\t71000\t64211\t\t\n"), std::string::npos) << text;

  Ledger ledger;
  ParseLedger(text, ledger);
  EXPECT_EQ(ledger.Unreadable, 0u);
  EXPECT_FALSE(ledger.TornEnd);
  ASSERT_EQ(ledger.Batteries.size(), 2u);
  ASSERT_EQ(ledger.Lines.size(), 3u);
  EXPECT_EQ(ledger.Batteries[0].Battery.Manufacturer, u"COMPAL");
  EXPECT_EQ(ledger.Batteries[0].Battery.Serial, u"41167");
  // The battery's last line has an empty chemistry, so LION here shows that a later blank does not
  // wipe what an earlier line said.
  EXPECT_EQ(ledger.Batteries[0].Chemistry, u"LION");
  // A tab in a name would split the line: it is written as a blank.
  EXPECT_EQ(ledger.Batteries[1].Battery.Name, u"Bay Pack");
  // Lines keep the file's order and refer to their battery by index. Index 2 is b, written after
  // the other battery, yet it points back to battery 0.
  EXPECT_EQ(ledger.Lines[2].Battery, 0u);
  EXPECT_EQ(ledger.Lines[2].Sample.Day, b.Day);
  EXPECT_EQ(ledger.Lines[2].Sample.CycleCount, kUnknownCycles);
  EXPECT_EQ(ledger.Lines[0].Sample.CycleCount, 52);
  EXPECT_EQ(FindLedgerBattery(ledger, a.Battery), 0);
  EXPECT_EQ(LastSampleOf(ledger, 0)->Day, b.Day);
}

// Of the ten lines one is kept and six count as unreadable: the impossible day, the cycles "x",
// the zero design, the short line, the nameless battery and "garbage". The remark and the blank
// line are in neither number. The last line has all eight fields but no line end, so its "LI" may
// be half a word; it sets TornEnd and is neither kept nor counted.
TEST(HealthLedgerTest, BadLinesAreCountedAndATornEndIsKnown) {
  const std::string text =
      "# remark\n"
      "2026-01-02\tM\tN\tS\t50000\t48000\t3\tLION\r\n"    // a CR LF line still reads
      "2026-02-30\tM\tN\tS\t50000\t48000\t3\tLION\n"      // no such day
      "2026-01-03\tM\tN\tS\t50000\t48000\tx\tLION\n"      // cycles not a number
      "2026-01-04\tM\tN\tS\t0\t48000\t\t\n"              // no design
      "2026-01-05\tM\tN\tS\t50000\t48000\t\n"            // a field short
      "2026-01-06\t\t\t\t50000\t48000\t\t\n"             // no battery named
      "garbage\n"
      "\n"
      "2026-01-07\tM\tN\tS\t50000\t47000\t4\tLI";         // cut by a power loss
  Ledger ledger;
  ParseLedger(text, ledger);
  EXPECT_EQ(ledger.Lines.size(), 1u);
  EXPECT_EQ(ledger.Unreadable, 6u);
  EXPECT_TRUE(ledger.TornEnd);
}

// Blanks beside the tabs are dropped on reading too, so "M " and " N" name the same battery as "M"
// and "N". Without that, a line edited by hand would start a second history.
TEST(HealthLedgerTest, AHandWrittenLineWithBlanksJoinsItsBattery) {
  Ledger ledger;
  ParseLedger("2026-01-02\tM\tN\tS\t50000\t48000\t3\t\n2026-01-09\tM \t N\tS\t50000\t47000\t4\t\n", ledger);
  EXPECT_EQ(ledger.Batteries.size(), 1u);
  EXPECT_EQ(ledger.Lines.size(), 2u);
}

// One read of a battery set against its last stored sample. When has_last is false, the last field
// is a mere filler that the test does not pass on.
struct DecideCase {
  const char* what;
  bool has_last;
  HealthSample last;
  HealthSample now;
  RecordDecision expected;
};

class DecideRecordTest : public testing::TestWithParam<DecideCase> {};

TEST_P(DecideRecordTest, Decides) {
  const DecideCase& c = GetParam();
  // The null pointer is how DecideRecord learns that the battery has no line yet.
  EXPECT_EQ(DecideRecord(c.has_last ? &c.last : nullptr, c.now), c.expected) << c.what;
}

constexpr std::int32_t kToday = 20000;
// Three days before kToday, which sets the sums in the cases: kToday + 26 is 29 days after this
// sample and kToday + 27 is 30.
const HealthSample kLast{kToday - 3, 50000, 45000, 100};

// The cases sit on both sides of each limit. With a design of 50,000, 0.5 % is 250 mWh: 45,249 is
// 249 away from 45,000 and unchanged, 44,750 is exactly 250 away and recorded. The plausible range
// includes both its ends, 10,000 (20 %) and 75,000 (150 %). A day equal to or before the last one
// gives kSameDay even when charge and cycles have both changed, so a clock set back adds no line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideRecordTest,
    testing::Values(DecideCase{"first read", false, {}, {kToday, 50000, 45000, 100}, RecordDecision::kRecord},
                    DecideCase{"same day", true, {kToday, 50000, 44000, 100}, {kToday, 50000, 40000, 101},
                               RecordDecision::kSameDay},
                    DecideCase{"clock set back", true, kLast, {kToday - 4, 50000, 40000, 101}, RecordDecision::kSameDay},
                    DecideCase{"jitter under 0.5 % of design", true, kLast, {kToday, 50000, 45249, 100},
                               RecordDecision::kUnchanged},
                    DecideCase{"jitter down", true, kLast, {kToday, 50000, 44751, 100}, RecordDecision::kUnchanged},
                    DecideCase{"0.5 % of design", true, kLast, {kToday, 50000, 44750, 100}, RecordDecision::kRecord},
                    DecideCase{"a cycle more", true, kLast, {kToday, 50000, 45000, 101}, RecordDecision::kRecord},
                    DecideCase{"a new design", true, kLast, {kToday, 49000, 45000, 100}, RecordDecision::kRecord},
                    DecideCase{"29 days unchanged", true, kLast, {kToday + 26, 50000, 45000, 100},
                               RecordDecision::kUnchanged},
                    DecideCase{"30 days unchanged", true, kLast, {kToday + 27, 50000, 45000, 100},
                               RecordDecision::kRecord},
                    DecideCase{"full under 20 % of design", false, {}, {kToday, 50000, 9999, 100},
                               RecordDecision::kImplausible},
                    DecideCase{"full at 20 %", false, {}, {kToday, 50000, 10000, 100}, RecordDecision::kRecord},
                    DecideCase{"full at 150 %", false, {}, {kToday, 50000, 75000, 100}, RecordDecision::kRecord},
                    DecideCase{"full over 150 %", true, kLast, {kToday, 50000, 75001, 100},
                               RecordDecision::kImplausible},
                    DecideCase{"no design", false, {}, {kToday, 0, 45000, 100}, RecordDecision::kImplausible}));

}  // namespace
}  // namespace ohm
