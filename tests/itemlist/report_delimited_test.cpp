// Tabs and line breaks inside values: a tab-delimited or tabular row stays one
// line with one tab per column, a comma-delimited field that holds a line
// break is quoted.
#include "report_test_support.h"

namespace ohm::test {
namespace {

constexpr char16_t kPath[] = u"/out/report";

class DelimitedReport : public ReportTest {
 protected:
  // The report of one row whose "Event Time" cell is the value (columns: Capacity Value, Event Time, % Capacity).
  std::string ReportOf(TextView value, ReportFormat format) {
    ReportList list;
    SetUpReportList(list, {{Text(value), u"x", u"85", u"v"}}, false);
    EXPECT_TRUE(SaveAllItems(list, kPath, format).Ok);
    return Written(kPath);
  }
};

TEST_F(DelimitedReport, ValuesWithTabsAndLineBreaks) {
  const struct {
    const char16_t* value;
    const char16_t* tab;
    const char16_t* tabular;  // 12 units wide
    const char* comma;
  } cases[] = {
      {u"plain", u"plain", u"plain       ", "plain"},
      {u"a\tb", u"a b", u"a b         ", "a\tb"},
      {u"a\r\nb", u"a  b", u"a  b        ", "\"a\r\nb\""},
      {u"line\n", u"line ", u"line        ", "\"line\n\""},
      {u"\rcr", u" cr", u" cr         ", "\"\rcr\""},
      {u"\"q\",\n", u"\"q\", ", u"\"q\",        ", "\"\"\"q\"\",\n\""},
      {u"12345678901\t3", u"12345678901 3", u"12345678901 ", "12345678901\t3"},
  };
  for (const auto& c : cases) {
    const Text value = c.value;
    EXPECT_EQ(ReportOf(value, kReportTabDelimited),
              Utf16Bytes(u"Capacity Value\tEvent Time\t% Capacity\t\r\nv\t" + Text(c.tab) + u"\t85\t\r\n", true))
        << ToUtf8(value);
    EXPECT_EQ(ReportOf(value, kReportTabular), Utf16Bytes(u"v          " + Text(c.tabular) + u" 85   \r\n", true))
        << ToUtf8(value);
    EXPECT_EQ(ReportOf(value, kReportCommaDelimited),
              std::string("Capacity Value,Event Time,% Capacity\r\nv,") + c.comma + ",85\r\n")
        << ToUtf8(value);
  }
}

TEST_F(DelimitedReport, TitleWithATabKeepsTheTitleLineOneRow) {
  constexpr char16_t kLanguageFile[] = u"/fake/bin/ohmbrook_lng.ini";
  platform_.files.files[kLanguageFile] = "[strings]\n1001=Event\tTime\n";
  LoadLanguageFileFrom(kLanguageFile);
  EXPECT_EQ(ReportOf(u"t", kReportTabDelimited),
            Utf16Bytes(u"Capacity Value\tEvent Time\t% Capacity\t\r\nv\tt\t85\t\r\n", true));
  EXPECT_EQ(ReportOf(u"t", kReportCommaDelimited), "Capacity Value,Event\tTime,% Capacity\r\nv,t,85\r\n");
}

}  // namespace
}  // namespace ohm::test
