// Every format, byte for byte, against the golden reports of the small list:
// a hidden column, a moved column, texts to escape, quote, cut and convert.
#include "report_test_support.h"

namespace ohm::test {
namespace {

struct GoldenCase {
  ReportFormat format;
  const char* golden;
  bool utf16;  // UTF-16LE with byte-order mark; otherwise the bytes as they stand
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << "format " << c.format; }

class ReportFormats : public ReportTest, public testing::WithParamInterface<GoldenCase> {
 protected:
  std::string Expected() {
    return GetParam().utf16 ? GoldenUtf16(GetParam().golden) : GoldenBytes(GetParam().golden);
  }
};

TEST_P(ReportFormats, SaveItemsWritesTheRowsOfTheControl) {
  ReportList list;
  SetUpReportList(list, ReportRows(), true);
  const SaveResult result = SaveItems(list, u"/out/report", GetParam().format, false, false);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Error, 0);
  EXPECT_EQ(Written(u"/out/report"), Expected());
}

TEST_P(ReportFormats, SaveAllItemsWithoutControlFollowsTheStoredLayout) {
  ReportList list;
  SetUpReportList(list, ReportRows(), false);
  EXPECT_TRUE(SaveAllItems(list, u"/out/report", GetParam().format).Ok);
  EXPECT_EQ(Written(u"/out/report"), Expected());
}

INSTANTIATE_TEST_SUITE_P(ReportGolden, ReportFormats,
                         testing::Values(GoldenCase{kReportPlainText, "plain_text.txt", true},
                                         GoldenCase{kReportTabDelimited, "tab_delimited.txt", true},
                                         GoldenCase{kReportTabular, "tabular.txt", true},
                                         GoldenCase{kReportCommaDelimited, "comma_delimited_latin1.csv", false},
                                         GoldenCase{kReportHtmlHorizontal, "html_horizontal.html", true},
                                         GoldenCase{kReportHtmlVertical, "html_vertical.html", true},
                                         GoldenCase{kReportXml, "xml.xml", true}));

}  // namespace
}  // namespace ohm::test
