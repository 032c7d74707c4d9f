// The importer over real reports from four machines (tests/fixtures/history-real/),
// and over those reports altered the ways users' files differ.
#include "health/battery_report_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../test_paths.h"
#include "core/civil_days.h"
#include "platform/text_encoding.h"

namespace ohm {
namespace {

// The importer gets only a file's bytes, so whether a report is XML or HTML has to come from the
// content, not from these extensions.
constexpr char kAlienware[] = "tests/fixtures/history-real/alienware-17-r5/battery_report.xml";
constexpr char kDesktop[] = "tests/fixtures/history-real/desktop-no-battery/battery-report.xml";
constexpr char kHp[] = "tests/fixtures/history-real/hp-pavilion-15-dk0xxx/battery-report.html";
constexpr char kLenovo[] = "tests/fixtures/history-real/lenovo-thinkbook-20ym/batteryreport.html";

// Binary mode keeps the \r\r\n that several changes below search for; a text-mode read on Windows
// would alter it. A file that does not open fails the test but still yields an empty string.
std::string Fixture(const char* relative) {
  std::ifstream in(ToUtf8(test::SourcePath(relative)), std::ios::binary);
  EXPECT_TRUE(in.good()) << relative;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The search goes on behind the inserted text, so `to` may contain `from`: one test swaps the
// closing Batteries tag for text ending in that same tag, which would otherwise be found again
// without end. `from` must not be empty. No match fails the test, as an unchanged report would
// prove nothing.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t count = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    ++count;
  }
  EXPECT_GT(count, 0u) << from;
  return text;
}

// Touches one place only, so that a single period can be spoiled. Without a match the text comes
// back unchanged and the test is marked failed.
std::string ReplaceFirst(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::int32_t Day(int year, int month, int day) { return DaysFromCivil({year, month, day}); }

struct Figures {
  std::int32_t Day;
  std::uint32_t DesignMwh;
  std::uint32_t FullMwh;
};

void ExpectFigures(const LedgerEntry& entry, const Figures& expected) {
  EXPECT_EQ(entry.Day, expected.Day);
  EXPECT_EQ(entry.DesignMwh, expected.DesignMwh);
  EXPECT_EQ(entry.FullMwh, expected.FullMwh);
}

// The counts are independent of each other: the desktop's file is still a kXml report, with no
// battery, no entry and 25 skipped rows. First and Last are the ends of Entries in the importer's
// order.
struct RealReport {
  const char* File;
  ReportKind Kind;
  std::size_t Batteries;
  std::size_t Entries;
  std::size_t Skipped;
  Figures First;
  Figures Last;
  const char16_t* Manufacturer;
  const char16_t* Name;
  const char16_t* Serial;
  const char16_t* Chemistry;
};

// Counts and figures read off the files by hand. Alienware: 22 periods, the
// last weekly one (to 2019-03-04T00:30Z) and the first daily one (to
// 2019-03-04T04:59Z) are the same day and figures. Lenovo: 62 rows, the
// week to 2023-01-01 repeats the day 2023-01-01.
const RealReport kRealReports[] = {
    {kAlienware, ReportKind::kXml, 1, 21, 0, {Day(2018, 12, 17), 98998, 98998}, {Day(2019, 3, 16), 98998, 98998},
     u"COMPAL", u"PABAS0241231", u"41167", u"Li-I"},
    {kDesktop, ReportKind::kXml, 0, 0, 25, {}, {}, u"", u"", u"", u""},
    {kHp, ReportKind::kHtml, 1, 21, 0, {Day(2023, 11, 12), 52500, 35149}, {Day(2024, 1, 30), 52500, 36470},
     u"Hewlett-Packard", u"PABAS0241231", u"41167", u"LION"},
    {kLenovo, ReportKind::kHtml, 1, 61, 0, {Day(2021, 10, 4), 75058, 78273}, {Day(2023, 1, 12), 71000, 69451},
     u"SMP", u"L20M4PD3", u"0x65B", u"LiP"},
};

class RealReportTest : public testing::TestWithParam<RealReport> {};

TEST_P(RealReportTest, ReadsEveryPeriodOfTheInstalledBattery) {
  const RealReport& c = GetParam();
  const ImportedReport report = ReadBatteryReport(Fixture(c.File));
  EXPECT_EQ(report.Kind, c.Kind);
  EXPECT_EQ(report.Batteries, c.Batteries);
  EXPECT_EQ(report.SkippedRows, c.Skipped);
  ASSERT_EQ(report.Entries.size(), c.Entries);
  // Leaves before front() and back(), which are undefined on an empty vector.
  if (c.Entries == 0) return;
  ExpectFigures(report.Entries.front(), c.First);
  ExpectFigures(report.Entries.back(), c.Last);
  const BatteryIdentity expected = MakeIdentity(c.Manufacturer, c.Name, c.Serial);
  for (const LedgerEntry& entry : report.Entries) {
    EXPECT_TRUE(SameIdentity(entry.Battery, expected)) << ToUtf8(entry.Battery.Manufacturer);
    EXPECT_EQ(entry.Chemistry, c.Chemistry);
    // Neither the XML's 0 nor the HTML (which has no such column) is a count.
    EXPECT_EQ(entry.CycleCount, kUnknownCycles);
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, RealReportTest, testing::ValuesIn(kRealReports));

TEST(BatteryReportTest, DaysStayOneApartAcrossTheChangeToSummerTime) {
  // The daily periods end at 04:59:59Z until the 23-hour day of 2019-03-10,
  // at 03:59:59Z from then on.
  const ImportedReport report = ReadBatteryReport(Fixture(kAlienware));
  ASSERT_EQ(report.Entries.size(), 21u);
  // Indexes 0 to 7 are weekly periods; 8 to 20 are the thirteen days from 2019-03-04 to
  // 2019-03-16, so entry 14 must be 2019-03-10.
  for (std::size_t i = 8; i < report.Entries.size(); ++i) {
    EXPECT_EQ(report.Entries[i].Day, Day(2019, 3, 4) + static_cast<std::int32_t>(i - 8)) << i;
  }
}

TEST(BatteryReportTest, KeepsPeriodsOfOneDayWhoseFiguresDiffer) {
  // HP: the week to 2024-01-21 (32,941 mWh) and the day 2024-01-21 (36,643 mWh).
  const ImportedReport report = ReadBatteryReport(Fixture(kHp));
  std::vector<std::uint32_t> full;
  for (const LedgerEntry& e : report.Entries) {
    if (e.Day == Day(2024, 1, 21)) full.push_back(e.FullMwh);
  }
  // Both entries stay, the week's first, so Day is no unique key. The Alienware repeat is dropped
  // only because its figures are equal too.
  EXPECT_EQ(full, (std::vector<std::uint32_t>{32941, 36643}));
}

// A full capacity above the design is not clamped to it (77,117 of 73,730), and each entry carries
// the design of its own period: 75,058, then 73,730, then 71,000.
TEST(BatteryReportTest, KeepsADesignThatChangesAndAFullAboveIt) {
  const ImportedReport report = ReadBatteryReport(Fixture(kLenovo));
  ASSERT_GE(report.Entries.size(), 3u);
  ExpectFigures(report.Entries[1], {Day(2021, 10, 11), 73730, 77117});
  ExpectFigures(report.Entries[2], {Day(2021, 11, 7), 71000, 75000});
}

// Both packs give the name PABAS0241231 and the serial 41167, so the manufacturer alone tells them
// apart. The equal serials are checked first, since otherwise the second check would say nothing
// about placeholders.
TEST(BatteryReportTest, APlaceholderSerialDoesNotJoinBatteriesOfTwoMakers) {
  const ImportedReport hp = ReadBatteryReport(Fixture(kHp));
  const ImportedReport alienware = ReadBatteryReport(Fixture(kAlienware));
  ASSERT_FALSE(hp.Entries.empty());
  ASSERT_FALSE(alienware.Entries.empty());
  EXPECT_EQ(hp.Entries[0].Battery.Serial, alienware.Entries[0].Battery.Serial);
  EXPECT_FALSE(SameIdentity(hp.Entries[0].Battery, alienware.Entries[0].Battery));
}

// Change is a plain function pointer, so the lambdas in kVariants cannot capture. Name becomes
// part of the test's name and has to be unique.
struct Variant {
  const char* Name;
  const char* File;
  std::string (*Change)(std::string);
};

std::string Utf16(std::string utf8) { return EncodeText(DecodeText(utf8, DetectEncoding(utf8)), TextEncoding::Utf16Le); }
// Cuts three bytes, the length of a UTF-8 byte order mark, without looking at them, so it suits
// only a file that starts with one.
std::string WithoutBom(std::string s) { return s.substr(3); }
// Each pass must find a match or ReplaceAll fails the test, so the file has to hold carriage
// returns besides those in \r\r\n.
std::string LfOnly(std::string s) { return ReplaceAll(ReplaceAll(s, "\r\r\n", "\n"), "\r", ""); }
// Offset 2 is the dot in each listed figure: with a comma, 52.500 becomes 52,500. One byte gives
// way to the whole mark, which may be longer, as the UTF-8 no-break space is two bytes. Figures
// not listed stay as they are.
std::string Grouping(std::string s, std::string_view mark) {
  for (const char* figure : {"52.500", "35.149", "36.470", "32.941"}) {
    std::string changed = figure;
    changed.replace(2, 1, mark);
    s = ReplaceAll(s, figure, changed);
  }
  return s;
}

// The same report, as other machines, users' tools or locales hand it over.
const Variant kVariants[] = {
    {"Utf16Html", kHp, Utf16},
    // Windows PowerShell's Out-File writes UTF-16 and leaves encoding="utf-8" standing.
    {"Utf16Xml", kAlienware, Utf16},
    {"WithBom", kAlienware, [](std::string s) { return "\xEF\xBB\xBF" + s; }},
    {"HtmlWithoutBom", kHp, WithoutBom},
    {"LfLineEnds", kHp, LfOnly},
    {"CommaGroups", kHp, [](std::string s) { return Grouping(s, ","); }},
    {"BlankGroups", kHp, [](std::string s) { return Grouping(s, " "); }},
    {"NoBreakSpaceGroups", kHp, [](std::string s) { return Grouping(s, "\xC2\xA0"); }},
    {"NarrowNoBreakSpaceGroups", kHp, [](std::string s) { return Grouping(s, "\xE2\x80\xAF"); }},
    {"NoBreakSpaceBeforeUnit", kLenovo, [](std::string s) { return ReplaceAll(s, " mWh", "\xC2\xA0mWh"); }},
    {"EntityGroups", kHp, [](std::string s) { return Grouping(s, "&#160;"); }},
    {"UpperCaseTags", kLenovo, [](std::string s) { return ReplaceAll(ReplaceAll(s, "<td", "<TD"), "</td>", "</TD>"); }},
};

class ReportVariantTest : public testing::TestWithParam<Variant> {};

// Compares with the unaltered file instead of fixed numbers; RealReportTest ties those files to
// known figures, so a reader that failed alike on both forms would show there.
TEST_P(ReportVariantTest, ReadsAsTheOriginal) {
  const ImportedReport original = ReadBatteryReport(Fixture(GetParam().File));
  const ImportedReport changed = ReadBatteryReport(GetParam().Change(Fixture(GetParam().File)));
  EXPECT_EQ(changed.Kind, original.Kind);
  EXPECT_EQ(changed.SkippedRows, original.SkippedRows);
  ASSERT_EQ(changed.Entries.size(), original.Entries.size());
  for (std::size_t i = 0; i < original.Entries.size(); ++i) {
    const LedgerEntry& a = original.Entries[i];
    const LedgerEntry& b = changed.Entries[i];
    EXPECT_TRUE(a.Day == b.Day && a.DesignMwh == b.DesignMwh && a.FullMwh == b.FullMwh &&
                SameIdentity(a.Battery, b.Battery) && a.Chemistry == b.Chemistry)
        << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ReportVariantTest, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant>& info) { return info.param.Name; });

// Read the counts against the unaltered files: 21 entries for HP and Alienware, 61 for Lenovo,
// none skipped. One entry fewer with 1 skipped means the period was dropped; the full count with 0
// skipped means it was kept with another value.
struct RowChange {
  const char* Name;
  const char* File;
  const char* From;
  const char* To;
  std::size_t Entries;
  std::size_t Skipped;
};

// One period changed in the file (each `From` is the first match in it).
const RowChange kRowChanges[] = {
    {"DashFull", kHp, "35.149 mWh", "-", 20, 1},
    {"DashBoth", kHp, "<td class=\"mw\">35.149 mWh\r\r\n        </td><td class=\"mw\">52.500 mWh",
     "<td class=\"nullValue\">-</td><td class=\"nullValue\">-", 20, 1},
    {"DashDesign", kHp, "</td><td class=\"mw\">52.500 mWh\r\r\n        </td></tr><tr class=\"odd  2\">",
     "</td><td class=\"nullValue\">-</td></tr><tr class=\"odd  2\">", 21, 0},
    {"LettersInFigure", kHp, "35.149 mWh", "35.l49 mWh", 20, 1},
    {"FigureTooLarge", kHp, "35.149 mWh", "99.999.999.999 mWh", 20, 1},
    {"NoDate", kHp, "2023-10-23\r\r\n      - 2023-11-12</td><td class=\"mw\">35", "soon</td><td class=\"mw\">35", 20, 1},
    {"NoSuchDay", kHp, "- 2023-11-12</td><td class=\"mw\">35", "- 2023-02-30</td><td class=\"mw\">35", 20, 1},
    {"ZeroFull", kLenovo, "78,273 mWh", "0 mWh", 60, 1},
    {"XmlLettersInFigure", kAlienware, "FullChargeCapacity=\"98998\"\r\n      CycleCount", "FullChargeCapacity=\"9899x\"\r\n      CycleCount", 20, 1},
    {"XmlNoEndDate", kAlienware, "EndDate=\"2018-12-17T00:00:00Z\"", "Until=\"2018-12-17T00:00:00Z\"", 20, 1},
    {"XmlNegativeFigure", kAlienware, "DesignCapacity=\"98998\"\r\n      FullChargeCapacity", "DesignCapacity=\"-1\"\r\n      FullChargeCapacity", 20, 1},
    // An offset is taken back out: 23:30 at -05:00 is the next UTC day.
    {"XmlOffset", kAlienware, "EndDate=\"2018-12-17T00:00:00Z\"", "EndDate=\"2018-12-17T23:30:00-05:00\"", 21, 0},
    {"XmlCycles", kAlienware, "CycleCount=\"0\"\r\n      ActiveAcTime=\"P2DT19H6M42S\"", "CycleCount=\"7\"\r\n      ActiveAcTime=\"P2DT19H6M42S\"", 21, 0},
};

class ReportRowTest : public testing::TestWithParam<RowChange> {};

// A period is dropped if its end date or full capacity cannot be used: 2023-02-30 is no day, and
// 99,999,999,999 does not fit 32 bits. A dash for the design alone keeps it, but a negative design
// does not. The rest of the report still stands, so Kind is not kNone.
TEST_P(ReportRowTest, SkipsOnlyThatPeriod) {
  const RowChange& c = GetParam();
  const ImportedReport report = ReadBatteryReport(ReplaceFirst(Fixture(c.File), c.From, c.To));
  EXPECT_NE(report.Kind, ReportKind::kNone);
  EXPECT_EQ(report.Entries.size(), c.Entries);
  EXPECT_EQ(report.SkippedRows, c.Skipped);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReportRowTest, testing::ValuesIn(kRowChanges),
                         [](const testing::TestParamInfo<RowChange>& info) { return info.param.Name; });

TEST(BatteryReportTest, ReadsWhatARowChangeLeaves) {
  // The indexes used here are places in kRowChanges, this one DashDesign, so a row inserted above
  // them shifts them. A dashed design is stored as 0 beside the full capacity.
  const ImportedReport design = ReadBatteryReport(ReplaceFirst(Fixture(kHp), kRowChanges[2].From, kRowChanges[2].To));
  ASSERT_FALSE(design.Entries.empty());
  ExpectFigures(design.Entries[0], {Day(2023, 11, 12), 0, 35149});
  // XmlOffset: 23:30 plus five hours is 04:30 UTC on the 18th.
  const ImportedReport offset = ReadBatteryReport(ReplaceFirst(Fixture(kAlienware), kRowChanges[11].From, kRowChanges[11].To));
  ASSERT_FALSE(offset.Entries.empty());
  EXPECT_EQ(offset.Entries[0].Day, Day(2018, 12, 18));
  // XmlCycles: 7 is kept as a count, while the untouched second period still has 0 and reads as
  // unknown.
  const ImportedReport cycles = ReadBatteryReport(ReplaceFirst(Fixture(kAlienware), kRowChanges[12].From, kRowChanges[12].To));
  ASSERT_FALSE(cycles.Entries.empty());
  EXPECT_EQ(cycles.Entries[0].CycleCount, 7);
  EXPECT_EQ(cycles.Entries[1].CycleCount, kUnknownCycles);
}

// The added battery is counted but gets no entries: there are still 21, all from the one history.
TEST(BatteryReportTest, GivesTheHistoryToTheFirstOfSeveralBatteries) {
  const std::string second = "<Battery>\r\n      <Id>SECOND</Id>\r\n      <Manufacturer>OTHER</Manufacturer>"
                             "\r\n      <SerialNumber>2</SerialNumber>\r\n    </Battery>\r\n  </Batteries>";
  const ImportedReport report = ReadBatteryReport(ReplaceAll(Fixture(kAlienware), "</Batteries>", second));
  EXPECT_EQ(report.Batteries, 2u);
  ASSERT_EQ(report.Entries.size(), 21u);
  EXPECT_TRUE(SameIdentity(report.Entries[0].Battery, MakeIdentity(u"COMPAL", u"PABAS0241231", u"41167")));

  // Only the name row gains a cell here, and that alone makes two batteries.
  const std::string html = ReplaceAll(Fixture(kLenovo), "<td>L20M4PD3</td>", "<td>L20M4PD3</td><td>SECOND</td>");
  const ImportedReport two = ReadBatteryReport(html);
  EXPECT_EQ(two.Batteries, 2u);
  ASSERT_EQ(two.Entries.size(), 61u);
  EXPECT_EQ(two.Entries[0].Battery.Name, u"L20M4PD3");
}

// Keeps what stands ahead of the first match and drops the match itself. Without one, npos makes
// substr return the whole file, hence the check.
std::string Cut(const char* file, std::string_view before) {
  const std::string bytes = Fixture(file);
  const std::size_t at = bytes.find(before);
  EXPECT_NE(at, std::string::npos) << before;
  return bytes.substr(0, at);
}

struct NotAReport {
  const char* Name;
  std::string Bytes;
};

TEST(BatteryReportTest, NeitherFormIsNoReport) {
  std::string noise;
  // Repeatable bytes: 251 is prime and does not divide 7919, so each run of 251 steps takes every
  // value from 0 to 250 once, beginning 13, 151, 38. Zero bytes are among them, which is why Bytes
  // is a std::string.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  // Likeness is not enough: the other page has a report's heading and a table, the other XML its
  // root name without the namespace. A cut file gives no entries at all, even the XML that ends
  // just before its closing History tag, so a partial copy is not taken for a short history.
  const NotAReport cases[] = {
      {"empty", ""},
      {"noise", noise},
      {"bom only", "\xEF\xBB\xBF"},
      {"utf-16 bom only", "\xFF\xFE"},
      {"other page", "<!DOCTYPE html><html><head><title>Battery report</title></head><body><h2>Battery capacity "
                     "history</h2><table><tr><td>2024-01-01</td><td>1 mWh</td><td>2 mWh</td></tr></table></body></html>"},
      {"other xml", "<?xml version=\"1.0\"?><BatteryReport><History/></BatteryReport>"},
      {"xml truncated", Cut(kAlienware, "</History>")},
      {"xml cut in a tag", Cut(kAlienware, "Capacity=\"98998\"")},
      {"html cut in the history", Cut(kLenovo, "2022-06-")},
      {"html cut before the history", Cut(kLenovo, "Battery capacity history")},
      {"xml with a doctype", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\">]>"
                             "<BatteryReport xmlns=\"http://schemas.microsoft.com/battery/2012\">&a;</BatteryReport>"},
  };
  for (const NotAReport& c : cases) {
    const ImportedReport report = ReadBatteryReport(c.Bytes);
    EXPECT_EQ(report.Kind, ReportKind::kNone) << c.Name;
    EXPECT_TRUE(report.Entries.empty()) << c.Name;
  }
}

TEST(BatteryReportTest, ACutAnywhereNeverCrashes) {
  // Every cut of the XML leaves its root open; the HTML keeps its history only
  // when the cut falls after that table.
  for (const char* file : {kAlienware, kHp}) {
    const std::string bytes = Fixture(file);
    const ImportedReport whole = ReadBatteryReport(bytes);
    // Begins with empty input and stops short of the whole file, at one import per 97 bytes
    // instead of one per byte.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 97) {
      const ImportedReport report = ReadBatteryReport(std::string_view(bytes).substr(0, cut));
      // kNone is accepted at any cut. A report that is recognised must have its full history,
      // since a shortened one would look like a battery with fewer days.
      if (report.Kind != ReportKind::kNone) {
        EXPECT_EQ(report.Kind, ReportKind::kHtml) << cut;
        EXPECT_EQ(report.Entries.size(), whole.Entries.size()) << cut;
      }
    }
  }
}

}  // namespace
}  // namespace ohm
