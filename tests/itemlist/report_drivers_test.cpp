// The two drivers: targets, byte-order marks, which items they write, blocks
// of 64 KiB, and how failures reach the caller.
#include "report_test_support.h"

#include <cerrno>

#include "itemlist/buffered_output.h"

namespace ohm::test {
namespace {

// Runs the two report drivers end to end and compares the bytes that come out: SaveItems walks the
// rows of the control, SaveAllItems the stored records. The tests fill a list, call a driver with
// a path and a format, then read the result back from the fake files. Where the division into
// writes or a failing write matters, RecordingFiles stands in front of those same files, so single
// writes and final contents can both be checked. The last test uses the real platform instead.
constexpr char16_t kPath[] = u"/out/report";

class ReportDrivers : public ReportTest {
 protected:
  void SetUpList(bool with_control = true) { SetUpReportList(list_, ReportRows(), with_control); }
  // The cast holds because SetUpReportList adds nothing but ReportRow objects. The index counts
  // stored records, so sorting the control does not change which record it names.
  ReportRow& Row(int index) { return static_cast<ReportRow&>(list_.ItemAt(index)); }

  ReportList list_;
};

TEST_F(ReportDrivers, SelectedRowsOnlyWithoutByteOrderMarkAsTheClipboardTakesThem) {
  SetUpList();
  list_.SetRowState(0, lv::kSelected, lv::kSelected);
  list_.SetRowState(2, lv::kSelected, lv::kSelected);
  // The fourth argument leaves out the byte-order mark, the fifth limits the report to selected
  // rows; the line of titles is written either way.
  EXPECT_TRUE(SaveItems(list_, kPath, kReportTabDelimited, true, true).Ok);
  EXPECT_EQ(Written(kPath), Utf16Bytes(u"Capacity Value\tEvent Time\t% Capacity\t\r\n"
                                       u"1,234 mWh\t10:00:00\t85\t\r\n"
                                       u"\u03A9 z\ta b\t\t\r\n"));

  // Row -1 addresses all rows at once, so this clears the selection. With no row to write, the XML
  // report still succeeds and keeps its root element.
  list_.SetRowState(-1, 0, lv::kSelected);
  EXPECT_TRUE(SaveItems(list_, kPath, kReportXml, false, true).Ok);
  EXPECT_EQ(Written(kPath), Utf16Bytes(u"<?xml version=\"1.0\" ?>\r\n<battery_information>\r\n"
                                       u"</battery_information>\r\n",
                                       true));
}

TEST_F(ReportDrivers, RowsFollowTheControlAndRecordsTheBlock) {
  SetUpList();
  list_.SortByColumn(0 | kSortDescending, true);  // rows now: "Say...", "a\nb", "10:00:00"
  // This is the "Say" record, which the sort has put on top of the control. SaveItems skips its
  // first row and writes "a\nb" before "10:00:00"; SaveAllItems skips the middle record and keeps
  // the storage order.
  Row(1).savable = false;
  EXPECT_TRUE(SaveItems(list_, kPath, kReportTabular, false, false).Ok);
  EXPECT_EQ(Written(kPath), Utf16Bytes(u"\u03A9 z        a b               \r\n"
                                       u"1,234 mWh  10:00:00     85   \r\n",
                                       true));
  EXPECT_TRUE(SaveAllItems(list_, kPath, kReportTabular).Ok);
  EXPECT_EQ(Written(kPath), Utf16Bytes(u"1,234 mWh  10:00:00     85   \r\n"
                                       u"\u03A9 z        a b               \r\n",
                                       true));
}

TEST_F(ReportDrivers, EmptyFileNameWritesToTheStandardOutput) {
  SetUpList(false);
  EXPECT_TRUE(SaveAllItems(list_, u"", kReportPlainText).Ok);
  EXPECT_EQ(platform_.files.standard_output, GoldenUtf16("plain_text.txt"));
  EXPECT_TRUE(platform_.files.files.empty());
}

TEST_F(ReportDrivers, MissingStandardOutputFailsAtTheFirstItem) {
  SetUpList(false);
  platform_.files.has_standard_output = false;
  const SaveResult result = SaveAllItems(list_, u"", kReportXml);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, 6);

  // With no savable item the same call succeeds though the output is still missing: the failure
  // comes from writing an item, not from opening the output or from the head and foot.
  for (int i = 0; i < list_.ItemCount(); ++i) Row(i).savable = false;
  EXPECT_TRUE(SaveAllItems(list_, u"", kReportXml).Ok);  // nothing to write, nothing failed
}

TEST_F(ReportDrivers, FileThatCannotBeCreatedGivesItsErrorCode) {
  SetUpList();
  platform_.files.FailCreate(kPath, 5);
  for (bool all : {false, true}) {
    const SaveResult result = all ? SaveAllItems(list_, kPath, kReportHtmlHorizontal)
                                  : SaveItems(list_, kPath, kReportHtmlHorizontal, false, false);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, 5);
    EXPECT_EQ(platform_.files.files.count(kPath), 0u);
  }
}

TEST_F(ReportDrivers, ReportGoesOutInBlocksOf64KiB) {
  SetUpList();
  // Declared before the scope that points to it, so that it is destroyed after it. Its writes go
  // on to platform_.files, where Written finds them.
  RecordingFiles recording(platform_.files);
  ScopedPlatform scope(Platform{nullptr, nullptr, &recording, nullptr});
  EXPECT_TRUE(SaveItems(list_, kPath, kReportPlainText, false, false).Ok);
  ASSERT_EQ(recording.writes.size(), 1u);  // mark and items in one block; plain text has no foot
  EXPECT_EQ(recording.writes[0], GoldenUtf16("plain_text.txt"));

  // 1,000 copies of the first row: several blocks, each full but the last.
  const Cells row = ReportRows()[0];
  SetUpReportList(list_, std::vector<Cells>(1000, row), true);
  recording.writes.clear();
  EXPECT_TRUE(SaveItems(list_, kPath, kReportPlainText, true, false).Ok);
  const std::string item = Utf16Bytes(u"==================================================\r\n"
                                      u"Capacity Value    : 1,234 mWh\r\n"
                                      u"Event Time        : 10:00:00\r\n"
                                      u"% Capacity        : 85\r\n"
                                      u"==================================================\r\n"
                                      u"\r\n");
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += item;
  ASSERT_GT(expected.size(), 2 * BufferedOutput::kBlockBytes);
  std::string joined;
  for (std::size_t i = 0; i < recording.writes.size(); ++i) {
    if (i + 1 < recording.writes.size()) {
      EXPECT_EQ(recording.writes[i].size(), BufferedOutput::kBlockBytes) << i;
    }
    joined += recording.writes[i];
  }
  // An item is 191 units or 382 bytes, so 382,000 bytes make five full blocks of 65,536 and a
  // shorter sixth. The + 1 relies on the size not being an exact multiple of a block.
  EXPECT_EQ(recording.writes.size(), expected.size() / BufferedOutput::kBlockBytes + 1);
  EXPECT_EQ(joined, expected);
  EXPECT_EQ(Written(kPath), expected);
}

TEST_F(ReportDrivers, FailedBlockStopsTheReportButNotItsFoot) {
  const std::string foot = Utf16Bytes(u"</table>\r\n\r\n</body></html>");
  struct Case {
    int rows;
    int fail_at;  // the write that fails
  } cases[] = {
      {3, 0},     // the one block before the foot
      {1000, 1},  // the second of several blocks
  };
  for (const Case& c : cases) {
    SetUpReportList(list_, std::vector<Cells>(c.rows, ReportRows()[0]), true);
    platform_.files.files.erase(kPath);
    RecordingFiles recording(platform_.files);
    ScopedPlatform scope(Platform{nullptr, nullptr, &recording, nullptr});
    recording.fail_at = c.fail_at;
    recording.fail_error = 28;
    const SaveResult result = SaveItems(list_, kPath, kReportHtmlHorizontal, false, false);
    EXPECT_FALSE(result.Ok) << c.rows;
    EXPECT_EQ(result.Error, 28) << c.rows;
    // No block after the failed one, then the foot.
    ASSERT_EQ(recording.writes.size(), static_cast<std::size_t>(c.fail_at) + 2) << c.rows;
    EXPECT_EQ(recording.writes.back(), foot) << c.rows;
    // RecordingFiles lists a failed write but passes none of it on. With fail_at 1 the list is
    // block 0, the failed block 1 and the foot, three in all, while the file holds block 0 and the
    // foot.
    std::string kept;
    for (int i = 0; i < c.fail_at; ++i) kept += recording.writes[i];
    EXPECT_EQ(platform_.files.files[kPath], kept + foot) << c.rows;
  }
}

TEST_F(ReportDrivers, FormatOutsideOneToSevenWritesNoItem) {
  SetUpList();
  list_.BuildVisibleColumns();
  for (ReportFormat format : {0, 8, -1}) {
    platform_.files.files.erase(kPath);
    {
      // The inner block closes this file before SaveItems creates the same path again.
      auto file = FileSystem().CreateForWrite(kPath);
      EXPECT_FALSE(list_.WriteItem(*file, list_.ItemAt(0), format)) << format;
    }
    EXPECT_EQ(Written(kPath), "") << format;

    const SaveResult result = SaveItems(list_, kPath, format, false, false);
    EXPECT_FALSE(result.Ok) << format;
    EXPECT_EQ(result.Error, InvalidReportFormatError()) << format;
    EXPECT_EQ(Written(kPath), "\xFF\xFE") << format;
  }
}

TEST_F(ReportDrivers, LogFileLineIsOneWriteOfOneItem) {
  SetUpList();
  list_.BuildVisibleColumns();
  platform_.files.files[u"/log.csv"] = "old\r\n";
  auto file = FileSystem().OpenForAppend(u"/log.csv");
  EXPECT_TRUE(list_.WriteItem(*file, list_.ItemAt(1), kReportCommaDelimited));
  // The fake code page turns the degree sign into the one byte B0. The literal is split there
  // because the hex escape would otherwise take the C as another digit.
  EXPECT_EQ(Written(u"/log.csv"), "old\r\n31.5 \xB0" "C,\"Say \"\"hi\"\" <b>&\", 7\r\n");
}

TEST_F(ReportDrivers, ItemLargerThanTheWorkBuffersKeepsItsBytes) {
  const Text long_a(9000, u'a');
  const Text long_b(8191, u'b');
  SetUpReportList(list_, {{long_a, u"", long_b, long_b}}, true);
  EXPECT_TRUE(SaveItems(list_, kPath, kReportTabDelimited, true, false).Ok);
  // The limit of 8,191 units is for one field, not for the row: the 9,000 a's lose 809, both
  // fields of b's stay whole, and the row still carries 24,573 units of text.
  const Text cut_a(8191, u'a');
  EXPECT_EQ(Written(kPath), Utf16Bytes(u"Capacity Value\tEvent Time\t% Capacity\t\r\n" + long_b +
                                       u"\t" + cut_a + u"\t" + long_b + u"\t\r\n"));
}

// A plain-text line longer than a line may be stops at 8,191 units, without
// its line end, while the short ones around it are whole.
TEST_F(ReportDrivers, PlainTextLineLongerThanALineIsCut) {
  const Text long_b(8191, u'b');
  SetUpReportList(list_, {{u"a", u"", long_b, long_b}}, true);
  EXPECT_TRUE(SaveItems(list_, kPath, kReportPlainText, true, false).Ok);
  const Text rule = u"==================================================\r\n";
  // Label, padding and colon take 20 units, which leaves 8,171 for the value. The line end is cut
  // off too, so the next label follows the last b directly.
  const Text cut_b(8191 - 20, u'b');
  EXPECT_EQ(Written(kPath), Utf16Bytes(rule + u"Capacity Value    : " + cut_b + u"Event Time        : a\r\n" +
                                       u"% Capacity        : " + cut_b + rule + u"\r\n"));
}

#ifndef _WIN32
// A disk that is full from the first of many blocks: the report fails with
// the system's own error code.
TEST(ReportOnRealFiles, FullDiskFailsALongReportWithItsErrorCode) {
  ScopedPlatform native(NativePlatform());
  ResetTextCache();
  ResetLanguageSettings();
  ReportList list;
  SetUpReportList(list, std::vector<Cells>(5000, ReportRows()[0]), false);
  for (const ReportFormat format : {kReportHtmlHorizontal, kReportCommaDelimited}) {
    // Cleared in each round, so that an ENOSPC left by the first format cannot pass for the error
    // of the second.
    errno = 0;
    const SaveResult result = SaveAllItems(list, u"/dev/full", format);
    EXPECT_FALSE(result.Ok) << format;
    EXPECT_EQ(result.Error, ENOSPC) << format;
  }
}
#endif

}  // namespace
}  // namespace ohm::test
