// What the HTML and XML reports take from the language file and from the
// list's colour, style and cell hooks.
#include "report_test_support.h"

namespace ohm::test {
namespace {

// Checks which parts of an HTML or XML report come from the language file and which from the
// list's own hooks. The first tests put a language file into the fake files, load it, save a list
// and compare the result with a page head built by the fixture. The last test gives a list its own
// colours, styles and cell text, then calls the head and item writers directly, without a driver,
// so it builds the visible columns itself and empties the output between steps.
constexpr char16_t kPath[] = u"/out/report";
constexpr char16_t kLanguageFile[] = u"/fake/bin/ohmbrook_lng.ini";

class ReportMarkup : public ReportTest {
 protected:
  // The title appears twice, in the title element and in the heading. An empty meta or opening
  // leaves no trace, but the blank before the heading stays.
  std::string Head(TextView meta, TextView title, TextView opening) {
    return Utf16Bytes(Text(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n<html><head>") +
                          Text(meta) + u"<title>" + Text(title) + u"</title></head>\r\n<body>\r\n" + Text(opening) +
                          u" <h3>" + Text(title) +
                          u"</h3>\r\n<br><h4>Created by using <a href=\"https://ohmbrook.example/\" "
                          u"target=\"newwin\">Ohmbrook</a></h4><p>",
                      true);
  }
  static bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
  static bool EndsWith(const std::string& s, const std::string& suffix) {
    // The length is compared first, because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
  }
};

TEST_F(ReportMarkup, LanguageFileGivesCharsetRightToLeftAndTitlesButNotElementNames) {
  // 8 is the title id of the list and 1001 that of the "Event Time" column. Both translations
  // reach the HTML pages, while the XML elements keep the names made from the built-in titles.
  platform_.files.files[kLanguageFile] =
      "[general]\nrtl=1\ncharset=windows-1255\n[strings]\n8=Batterie\n1001=Zeit\n";
  LoadLanguageFileFrom(kLanguageFile);
  ReportList list;
  SetUpReportList(list, {ReportRows()[0]}, true);

  ASSERT_TRUE(SaveItems(list, kPath, kReportHtmlHorizontal, false, false).Ok);
  const std::string horizontal = Written(kPath);
  const std::string head = Head(u"<meta http-equiv='content-type' content='text/html;charset=windows-1255'>",
                                u"Batterie", u"<table dir=\"rtl\"><tr><td>\r\n");
  EXPECT_TRUE(StartsWith(horizontal, head + Utf16Bytes(u"<table border=\"1\" cellpadding=\"5\"><tr bgcolor=\"E0E0E0\">"
                                                       u"\r\n<th>Capacity Value\r\n<th>Zeit\r\n")))
      << horizontal;
  // The first closing tag ends the table of rows, the second the right-to-left table that the head
  // opened around the whole page.
  EXPECT_TRUE(EndsWith(horizontal, Utf16Bytes(u"85\r\n</table>\r\n</table>\r\n</body></html>"))) << horizontal;

  ASSERT_TRUE(SaveItems(list, kPath, kReportHtmlVertical, false, false).Ok);
  const std::string vertical = Written(kPath);
  EXPECT_TRUE(StartsWith(vertical, head + Utf16Bytes(u"<table border=\"1\" cellpadding=\"5\">\r\n"))) << vertical;
  EXPECT_NE(vertical.find(Utf16Bytes(u"<b>Zeit</b>")), std::string::npos);
  EXPECT_TRUE(EndsWith(vertical, Utf16Bytes(u"</table><p>\r\n</table>\r\n</body></html>"))) << vertical;

  ASSERT_TRUE(SaveItems(list, kPath, kReportXml, false, false).Ok);
  EXPECT_EQ(Written(kPath), Utf16Bytes(u"<?xml version=\"1.0\" ?>\r\n<battery_information>\r\n<item>\r\n"
                                       u"<capacity_value>1,234 mWh</capacity_value>\r\n"
                                       u"<event_time>10:00:00</event_time>\r\n<__capacity>85</__capacity>\r\n"
                                       u"</item>\r\n</battery_information>\r\n",
                                       true));
}

TEST_F(ReportMarkup, WithoutCharsetOrRightToLeftTheHeadHasNeither) {
  platform_.files.files[kLanguageFile] = "[general]\nrtl=0\n";
  LoadLanguageFileFrom(kLanguageFile);
  ReportList list;
  SetUpReportList(list, {}, true);
  ASSERT_TRUE(SaveItems(list, kPath, kReportHtmlVertical, false, false).Ok);
  // With no rows the vertical page is head and foot alone, since in this format a table is opened
  // by each item and not by the head.
  EXPECT_EQ(Written(kPath), Head(u"", u"Battery Information", u"") + Utf16Bytes(u"\r\n</body></html>"));
}

// Shades the columns red to blue, styles two cells, colours the titles green
// without a title background, and marks the first cell through the hook.
class StyledList : public ReportList {
 public:
  std::int32_t TitleCellColour() override { return -1; }
  std::int32_t TitleTextColour() override { return 0x00FF00; }
  const ColorRef* CellColourTable() override { return kStops; }
  int CellColourCount() override { return 2; }
  void CellColours(ReportFormat format, int position, const ListItem& item, CellStyle& style) override {
    // The base runs first, so that the values set below for position 1 and the bold flag are the
    // ones that last.
    ReportList::CellColours(format, position, item, style);
    if (position == 1) {
      style.TextColour = 0x123456;
      style.FontSize = 3;
    }
    style.Bold = position > 0;
  }
  void AdjustHtmlCell(std::span<char16_t> text, const ListItem& item, int column) override {
    // The text is changed in place: "1,234 mWh" becomes "#,234 mWh". Column 3 is the column's own
    // index; it is shown at position 0, which is what CellColours receives.
    if (column == 3) text[0] = u'#';
  }

 private:
  // Red and blue with red in the lowest byte. Over three visible columns the first gets FF0000,
  // the last 0000FF and the middle one the halfway 7F007F, as 255 / 2 is 127. CellColourCount must
  // match the number of entries.
  static constexpr ColorRef kStops[] = {0x0000FF, 0xFF0000};
};

TEST_F(ReportMarkup, ListHooksColourAndStyleTheCells) {
  StyledList list;
  SetUpReportList(list, {ReportRows()[0]}, true);
  list.BuildVisibleColumns();
  auto file = FileSystem().CreateForWrite(kPath);
  WriteBatteryPageHead(list, *file, kReportHtmlHorizontal);
  // Discards the head, so that the comparison below covers the two items alone; the file stays
  // open and goes on writing to the emptied contents.
  platform_.files.files[kPath].clear();
  ASSERT_TRUE(list.WriteItem(*file, list.ItemAt(0), kReportHtmlHorizontal));
  ASSERT_TRUE(list.WriteItem(*file, list.ItemAt(0), kReportHtmlVertical));
  EXPECT_EQ(Written(kPath),
            Utf16Bytes(u"<tr><td bgcolor=#FF0000 nowrap>#,234 mWh"
                       u"<td bgcolor=#7F007F nowrap><font size=\"3\" color=\"#563412\"><b>10:00:00</b></font>"
                       u"<td bgcolor=#0000FF><b>85</b>\r\n"
                       u"<table border=\"1\" cellpadding=\"5\">\r\n"
                       u"<tr><td nowrap><b><font color=\"00FF00\">Capacity Value</font></b>"
                       u"<td bgcolor=#FF0000 nowrap>#,234 mWh\r\n"
                       u"<tr><td nowrap><b><font color=\"00FF00\">Event Time</font></b>"
                       u"<td bgcolor=#7F007F nowrap><font size=\"3\" color=\"#563412\"><b>10:00:00</b></font>\r\n"
                       u"<tr><td nowrap><b><font color=\"00FF00\">% Capacity</font></b>"
                       u"<td bgcolor=#0000FF><b>85</b>\r\n"
                       u"</table><p>\r\n"));

  platform_.files.files[kPath].clear();
  WriteBatteryPageHead(list, *file, kReportHtmlHorizontal);
  // The title colour of -1 leaves the row without a bgcolor, and the width of 40 comes from the
  // definition of the "% Capacity" column.
  EXPECT_TRUE(EndsWith(Written(kPath), Utf16Bytes(u"<table border=\"1\" cellpadding=\"5\"><tr>\r\n"
                                                  u"<th><font color=\"00FF00\">Capacity Value</font>\r\n"
                                                  u"<th><font color=\"00FF00\">Event Time</font>\r\n"
                                                  u"<th width=\"40\"><font color=\"00FF00\">% Capacity</font>\r\n")));
}

}  // namespace
}  // namespace ohm::test
