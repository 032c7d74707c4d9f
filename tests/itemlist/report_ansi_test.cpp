// The comma-delimited report through the build's own code page (the real
// CP_ACP under Wine, UTF-8 on Linux) into a real file.
#include <random>

#include "report_test_support.h"

namespace ohm::test {
namespace {

TEST(ReportAnsi, CommaFormatConvertsEachFragmentWithoutByteOrderMark) {
  ScopedPlatform native(NativePlatform());
  ResetTextCache();
  ResetLanguageSettings();
  const Text path = FileSystem().TempFolder() + u"ohm_report_" + UnsignedText(std::random_device{}()) + u".csv";

  ReportList list;
  SetUpReportList(list, ReportRows(), false);
  const SaveResult result = SaveAllItems(list, path, kReportCommaDelimited);
  std::string bytes;
  const bool read = FileSystem().ReadFile(path, bytes, 1 << 16);
  FileSystem().RemoveFile(path);

  ASSERT_TRUE(result.Ok) << result.Error;
  ASSERT_TRUE(read);
  EXPECT_EQ(bytes, "Capacity Value,Event Time,% Capacity\r\n"
                   "\"1,234 mWh\",10:00:00,85\r\n" +
                       Ansi().Encode(u"31.5 \u00B0C") + ",\"Say \"\"hi\"\" <b>&\", 7\r\n" +
                       Ansi().Encode(u"\u03A9\tz") + ",\"a\nb\",\r\n");
#ifndef _WIN32
  EXPECT_NE(bytes.find("31.5 \xC2\xB0" "C,"), std::string::npos);
#endif
}

}  // namespace
}  // namespace ohm::test
