// XML reports are documents that a standard parser reads: every golden, values
// with line breaks and characters no document may hold, a value too long for
// its line.
#include <filesystem>

#include "report_test_support.h"
#include "xml_parser.h"

namespace ohm::test {
namespace {

constexpr char16_t kPath[] = u"/out/report";

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(XmlGoldens, EveryGoldenParses) {
  if (!kXmlParserAvailable) GTEST_SKIP() << "no XML parser in this build";
  const struct {
    const char* folder;
    bool utf8;  // kept as UTF-8; the report is UTF-16LE with byte-order mark
  } folders[] = {{"tests/fixtures/reports", true}, {"tests/fixtures/export", false}};
  int parsed = 0;
  for (const auto& [folder, utf8] : folders) {
    for (const auto& entry : std::filesystem::directory_iterator(ToUtf8(SourcePath(folder)))) {
      if (entry.path().extension() != ".xml") continue;
      const std::string bytes = FileBytes(entry.path());
      const std::string report = utf8 ? Utf16Bytes(FromUtf8(bytes), true) : bytes;
      EXPECT_EQ(XmlParserErrors(report), "") << entry.path();
      ++parsed;
    }
  }
  EXPECT_GE(parsed, 3);
}

class XmlReport : public ReportTest {
 protected:
  // The report of rows whose "Event Time" cells are the given values.
  std::string ReportOf(const std::vector<Text>& values) {
    std::vector<Cells> rows;
    for (const Text& value : values) rows.push_back({value, u"x", u"85", u"v"});
    ReportList list;
    SetUpReportList(list, rows, false);
    EXPECT_TRUE(SaveAllItems(list, kPath, kReportXml).Ok);
    return Written(kPath);
  }
};

TEST_F(XmlReport, AwkwardValuesBecomeWellFormedElements) {
  const struct {
    Text value;
    Text element;
  } cases[] = {
      {u"a\nb", u"a&#10;b"},
      {u"a\r\nb\r", u"a\r&#10;b\r"},
      {u"tab\there", u"tab\there"},
      {u"bell\u0007 esc\u001B us\u001F vt\u000B ff\u000C", u"bell esc us vt ff"},
      {u"<b>&\"'", u"&lt;b&gt;&amp;&quot;'"},
      {u"del\u007F nel\u0085 31.5 \u00B0C \U0001F50B", u"del\u007F nel\u0085 31.5 \u00B0C \U0001F50B"},
      {u"lone\xD800 \xDC00pair", u"lone pair"},
      {u"\xFFFE\xFFFFnon-characters", u"non-characters"},
      {u"", u""},
  };
  std::vector<Text> values;
  for (const auto& c : cases) values.push_back(c.value);
  const std::string report = ReportOf(values);
  for (const auto& c : cases) {
    EXPECT_NE(report.find(Utf16Bytes(u"<event_time>" + c.element + u"</event_time>\r\n")), std::string::npos)
        << ToUtf8(c.element);
  }
  if (kXmlParserAvailable) {
    EXPECT_EQ(XmlParserErrors(report), "");
  }
}

TEST_F(XmlReport, ValueTooLongForItsLineIsCutBeforeItsEndTag) {
  const std::string report = ReportOf({Text(3000, u'&')});
  // The line (8,191 units at most) keeps its tags and as many whole entities as fit.
  const Text tags = u"<event_time></event_time>\r\n";
  Text line = u"<event_time>";
  for (std::size_t i = 0; i < (8191 - tags.size()) / 5; ++i) line += u"&amp;";
  line += u"</event_time>\r\n";
  EXPECT_NE(report.find(Utf16Bytes(line)), std::string::npos);
  if (kXmlParserAvailable) {
    EXPECT_EQ(XmlParserErrors(report), "");
  }
}

}  // namespace
}  // namespace ohm::test
