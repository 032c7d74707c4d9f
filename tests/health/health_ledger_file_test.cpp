// The battery history on disk: where it lives, one write per merge, a torn
// end mended, unreadable lines kept, a period imported twice stored once.
#include "health/health_ledger_file.h"

#include <gtest/gtest.h>

#include "core/civil_days.h"
#include "core/text_utils.h"
#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

constexpr const char16_t* kPath = u"/state/ohmbrook/battery-history.tsv";

LedgerEntry Entry(std::int32_t day, std::uint32_t full, std::int32_t cycles = 10) {
  LedgerEntry e;
  e.Day = day;
  e.Battery = MakeIdentity(u"SMP", u"5B10W13975", u"1234");
  e.Chemistry = u"LiP";
  e.DesignMwh = 57000;
  e.FullMwh = full;
  e.CycleCount = cycles;
  return e;
}

class LedgerFileTest : public testing::Test {
 protected:
  LedgerFileTest() : scope_(Platform{nullptr, nullptr, &files_, nullptr}) { files_.folders.insert(u"/state"); }
  FakeFiles files_;
  ScopedPlatform scope_;
};

TEST_F(LedgerFileTest, TheFirstRecordMakesTheFolderAndAHeader) {
  const LedgerEntry e = Entry(20000, 50000);
  const LedgerOutcome outcome = MergeIntoLedger(files_, kPath, {&e, 1}, LedgerMerge::kRecord);
  EXPECT_TRUE(outcome.Ok);
  EXPECT_EQ(outcome.Appended, 1u);
  EXPECT_EQ(files_.folders.count(u"/state/ohmbrook"), 1u);
  const std::string text = files_.Contents(kPath);
  EXPECT_EQ(text.rfind(kLedgerHeader, 0), 0u) << text;
  EXPECT_NE(text.find("\t50000\t10\tLiP\n"), std::string::npos) << text;
}

TEST_F(LedgerFileTest, ATornEndIsEndedAndBadLinesStay) {
  const std::string before = std::string(kLedgerHeader) + "not a ledger line\n2026-01-01\tSMP\t5B10W13975\t1234\t57000\t5";
  files_.files[kPath] = before;
  const LedgerEntry e = Entry(20000, 50000);
  Ledger after;
  const LedgerOutcome outcome = MergeIntoLedger(files_, kPath, {&e, 1}, LedgerMerge::kRecord, &after);
  EXPECT_TRUE(outcome.Ok);
  const std::string text = files_.Contents(kPath);
  EXPECT_EQ(text.substr(0, before.size()), before);
  EXPECT_EQ(text[before.size()], '\n');
  Ledger reread;
  ParseLedger(text, reread);
  EXPECT_FALSE(reread.TornEnd);
  EXPECT_EQ(reread.Unreadable, 2u);  // the remark line and the torn one, both kept
  EXPECT_EQ(reread.Lines.size(), 1u);
  EXPECT_EQ(after.Lines.size(), 1u);
}

TEST_F(LedgerFileTest, AnImportTwiceIsStoredOnceAndOneDayHoldsOneLine) {
  std::vector<LedgerEntry> report;
  for (int week = 0; week < 5; ++week) report.push_back(Entry(19000 + 7 * week, 56000 - 100 * week));
  report.push_back(Entry(19001, 1000));  // under 20 % of design: a bad read
  LedgerOutcome first = MergeIntoLedger(files_, kPath, report, LedgerMerge::kImport);
  EXPECT_EQ(first.Appended, 5u);
  EXPECT_EQ(first.Skipped, 1u);
  const std::string once = files_.Contents(kPath);
  report[2].FullMwh -= 10;  // the same period, as another report rounds it
  LedgerOutcome second = MergeIntoLedger(files_, kPath, report, LedgerMerge::kImport);
  EXPECT_TRUE(second.Ok);
  EXPECT_EQ(second.Appended, 0u);
  EXPECT_EQ(files_.Contents(kPath), once);
}

// A record looks at the file's end for each battery's last line, and
// further back for one that has not written for a long time.
TEST_F(LedgerFileTest, ABatteryWhoseLastLineIsFarBackIsFoundThere) {
  LedgerEntry old_battery = Entry(20000, 50000);
  old_battery.Battery = MakeIdentity(u"SMP", u"Bay", u"9");
  std::string text(kLedgerHeader);
  AppendLedgerLine(old_battery, text);
  for (int day = 0; day < 2000; ++day) AppendLedgerLine(Entry(18000 + day, 50000, day), text);
  files_.files[kPath] = text;
  // Its line of day 20000 is 100 kB back: the same day adds nothing.
  EXPECT_EQ(MergeIntoLedger(files_, kPath, {&old_battery, 1}, LedgerMerge::kRecord).Appended, 0u);
  LedgerEntry moved = old_battery;
  moved.Day = 20001;
  moved.FullMwh = 49000;
  const LedgerEntry both[] = {Entry(20000, 50000, 2001), moved};
  const LedgerOutcome outcome = MergeIntoLedger(files_, kPath, both, LedgerMerge::kRecord);
  EXPECT_EQ(outcome.Appended, 2u);
  EXPECT_EQ(files_.Contents(kPath).substr(0, text.size()), text);
}

// The same report in its other form dates some periods a day apart; a
// report's own days of unchanged figures all stay.
TEST_F(LedgerFileTest, AReportInItsOtherFormAddsNothingAndFrozenDaysStay) {
  std::vector<LedgerEntry> xml = {Entry(19000, 56000), Entry(19001, 56000), Entry(19002, 56000), Entry(19010, 55500)};
  EXPECT_EQ(MergeIntoLedger(files_, kPath, xml, LedgerMerge::kImport).Appended, 4u);
  const std::string once = files_.Contents(kPath);
  std::vector<LedgerEntry> html = xml;
  for (LedgerEntry& e : html) e.Day -= 1;
  EXPECT_EQ(MergeIntoLedger(files_, kPath, html, LedgerMerge::kImport).Appended, 0u);
  EXPECT_EQ(files_.Contents(kPath), once);
  // A day further off, or other figures, is another period.
  const LedgerEntry other[] = {Entry(19008, 55500), Entry(19011, 55400)};
  EXPECT_EQ(MergeIntoLedger(files_, kPath, other, LedgerMerge::kImport).Appended, 2u);
}

TEST_F(LedgerFileTest, AFailedAppendSaysWhyAndWritesNoHalfLineOnItsOwn) {
  files_.FailWrites(kPath, 28);
  const LedgerEntry e = Entry(20000, 50000);
  const LedgerOutcome outcome = MergeIntoLedger(files_, kPath, {&e, 1}, LedgerMerge::kRecord);
  EXPECT_FALSE(outcome.Ok);
  EXPECT_EQ(outcome.Error, 28);
  EXPECT_EQ(outcome.Appended, 0u);
}

TEST_F(LedgerFileTest, TheStateFolderOverrideThenAPortableSettingsFileThenTheUsersFolder) {
  // The separator is the system's: '/' on Linux, '\\' on Windows.
  auto in = [](Text folder) {
    AppendPathSeparator(folder);
    return folder + u"battery-history.tsv";
  };
  files_.user_state_folder = u"/home/u/.local/state/ohmbrook";
  files_.executable_path = u"/stick/Ohmbrook.exe";
  EXPECT_EQ(LedgerPath(files_), in(u"/home/u/.local/state/ohmbrook"));
  files_.files[u"/stick/Ohmbrook.cfg"] = "";
  EXPECT_EQ(LedgerPath(files_), in(u"/stick"));
  files_.state_folder_override = u"/tmp/own";
  EXPECT_EQ(LedgerPath(files_), in(u"/tmp/own"));
}

TEST_F(LedgerFileTest, AMissingFileIsAnEmptyLedger) {
  Ledger ledger;
  int error = -1;
  EXPECT_TRUE(ReadLedger(files_, kPath, ledger, error));
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(ledger.Lines.empty());
}

}  // namespace
}  // namespace ohm
