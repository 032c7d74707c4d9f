// The health page: a row per battery of the ledger, its cells, its sort and
// its reports.
#include "health/health_list.h"

#include <gtest/gtest.h>

#include "core/civil_days.h"
#include "health/health_history.h"
#include "health/health_ledger_file.h"
#include "itemlist/list_view_model.h"
#include "itemlist/report_writer.h"
#include "platform/fake/fake_platform.h"
#include "platform/text_encoding.h"
#include "settings/app_options.h"

namespace ohm {
namespace {

// Its folder has to be the one SetUp adds to the fake file system.
constexpr const char16_t* kLedger = u"/state/battery-history.tsv";

// Three batteries: one that loses 10 mWh a day, one that keeps, one seen once.
constexpr char kLines[] =
    "2026-01-01\tSMP\tDELL 7RDGP45O\t4711\t40000\t38000\t100\tLION\n"
    "2026-01-01\tLGC\tL19M4PC2\t\t57000\t57000\t\t\n"
    "2026-04-11\tSMP\tDELL 7RDGP45O\t4711\t40000\t37000\t140\tLION\n"
    "2026-04-11\tLGC\tL19M4PC2\t\t57000\t57000\t\t\n"
    "2026-07-20\tSMP\tDELL 7RDGP45O\t4711\t40000\t36000\t180\tLION\n"
    "2026-07-20\tLGC\tL19M4PC2\t\t57000\t57000\t\t\n"
    "2026-10-28\tSMP\tDELL 7RDGP45O\t4711\t40000\t35000\t220\tLION\n"
    "2026-10-28\tLGC\tL19M4PC2\t\t57000\t57000\t\t\n"
    "2026-11-02\tSNY\tSpare\tS1\t50000\t45100\t3\tLiP\n";

// Every test starts with an empty list and the ledger text already in the fake files. Nothing is
// read until the test calls Load, so a test can also load twice.
class HealthListTest : public testing::Test {
 protected:
  // The options are process-wide state, set before the list is built and taken away again in
  // TearDown, before options_ is destroyed. The raw model pointer must be read before std::move
  // gives the model to the list; the tests read cells through it afterwards.
  void SetUp() override {
    SetProcessOptions(&options_);
    auto model = std::make_unique<ListViewModel>();
    model_ = model.get();
    list_.SetupHealthList(std::move(model));
    list_.InsertColumns();
    platform_.files.folders.insert(u"/state");
    platform_.files.files[kLedger] = kLines;
  }
  void TearDown() override { SetProcessOptions(nullptr); }

  // ASSERT_TRUE needs a function that returns void. When it fails it leaves only Load, and the
  // list keeps the rows it had.
  void Load() {
    Ledger ledger;
    int error = 0;
    ASSERT_TRUE(ReadLedger(platform_.files, kLedger, ledger, error));
    list_.Fill(HistoriesOf(ledger));
  }
  // GetCellText fills the buffer and returns the length, and the text is built from that length
  // rather than from a terminator.
  Text Cell(int row, int column) {
    std::array<char16_t, 256> buffer{};
    return Text(buffer.data(), model_->GetCellText(row, column, buffer));
  }
  // The bars keep empty cells visible: "||" is an empty cell between two others, and a bar at the
  // very end means that the last column, Forecast, is empty.
  Text Row(int row) {
    Text text;
    for (int column = 0; column < list_.ColumnCount(); ++column) text += (column ? u"|" : u"") + Cell(row, column);
    return text;
  }
  // Writes the report through the fake platform and reads it back. The encoding is detected from
  // the bytes, so the tests compare text whatever encoding a format is saved in. The check is an
  // EXPECT because an ASSERT cannot stand in a function that returns a value.
  Text Report(ReportFormat format) {
    EXPECT_TRUE(SaveItems(list_, u"/out/report", format, false, false));
    const std::string bytes = platform_.files.Contents(u"/out/report");
    return DecodeText(bytes, DetectEncoding(bytes));
  }

  FakePlatform platform_;
  AppOptions options_;
  HealthList list_;
  ListViewModel* model_ = nullptr;
};

TEST_F(HealthListTest, ARowPerBatteryWithItsLatestFiguresAndForecast) {
  Load();
  ASSERT_EQ(list_.RowCount(), 3);
  // The trend loses 10 mWh a day from 38,000: 32,000 (80 % of 40,000) 600 days
  // after the first day; 3,650 mWh a year is 9.125 % of the design.
  EXPECT_EQ(Row(0), u"DELL 7RDGP45O|SMP|4711|Lithium Ion|2026-01-01|2026-10-28|40,000|35,000|87.5|220|4|2027-08-24|9.1|");
  // This battery has four samples over 300 days, all at 57,000, so it has a wear of 0.0 and no
  // date. Spare has a single sample, so its wear stays empty: unknown is not shown as zero.
  EXPECT_EQ(Row(1), u"L19M4PC2|LGC|||2026-01-01|2026-10-28|57,000|57,000|100.0||4||0.0|no measurable wear");
  EXPECT_EQ(Row(2), u"Spare|SNY|S1|LiP|2026-11-02|2026-11-02|50,000|45,100|90.2|3|1|||not enough history yet");

  // Filled anew, not added to.
  Load();
  // The same ledger twice would give six rows if Fill appended.
  EXPECT_EQ(list_.RowCount(), 3);
}

// Columns count from 0: 8 is the health, 9 the cycle count, 11 the day of 80 % health. As texts,
// "100.0" would come before "87.5" and "220" before "3". In column 11 two batteries have no date,
// and Spare is expected behind L19M4PC2.
TEST_F(HealthListTest, SortsNumbersAndDatesByValue) {
  Load();
  struct Case {
    int Column;
    const char16_t* First;  // the name on the first row, ascending
    const char16_t* Last;
  } const cases[] = {
      {8, u"DELL 7RDGP45O", u"L19M4PC2"},  // 87.5 < 90.2 < 100.0, which as texts sort the other way
      {9, u"L19M4PC2", u"DELL 7RDGP45O"},  // no count first, then 3 before 220
      {11, u"DELL 7RDGP45O", u"Spare"},    // a date before none
  };
  for (const Case& c : cases) {
    // A column's index serves as its sort code, and true asks for ascending order.
    list_.SortByColumn(static_cast<SortCode>(c.Column), true);
    EXPECT_EQ(Cell(0, 0), c.First) << c.Column;
    EXPECT_EQ(Cell(2, 0), c.Last) << c.Column;
  }
}

TEST_F(HealthListTest, ReportsCarryTheTitlesAndCells) {
  Load();
  const Text text = Report(kReportTabDelimited);
  EXPECT_NE(text.find(u"Name\tManufacturer\tSerial Number\tChemistry\tFirst Date\tLast Date\tDesign Capacity (mWh)\t"
                      u"Full Charge Capacity (mWh)\tHealth (%)\tCycle Count\tSamples\t80% Health Date\t"
                      u"Wear per Year (%)\tForecast"),
            Text::npos);
  // The two empty fields before the forecast are the 80 % date and the wear. They must keep their
  // tabs, or the forecast would slide under another title.
  EXPECT_NE(text.find(u"Spare\tSNY\tS1\tLiP\t2026-11-02\t2026-11-02\t50,000\t45,100\t90.2\t3\t1\t\t\tnot enough history yet"),
            Text::npos);
  const Text html = Report(kReportHtmlHorizontal);
  EXPECT_NE(html.find(u"Battery Health"), Text::npos);
  EXPECT_NE(html.find(u"no measurable wear"), Text::npos);
  const Text xml = Report(kReportXml);
  EXPECT_NE(xml.find(u"2027-08-24"), Text::npos);
}

}  // namespace
}  // namespace ohm
