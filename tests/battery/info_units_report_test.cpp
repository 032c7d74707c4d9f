// A value with a unit reads "<number> <unit>" in the reports: one blank
// between, none after, whatever blanks a language file put around the word.
#include <gtest/gtest.h>

#include "../itemlist/report_test_support.h"
#include "battery/fake/fake_battery_devices.h"
#include "battery/info_list.h"
#include "itemlist/report_writer.h"
#include "settings/app_options.h"

namespace ohm::test {
namespace {

class InfoUnitsReport : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    SetProcessOptions(&options_);
    BatteryRecord& r = devices_.Add(u"bat0", 40000, 60000);
    r.Voltage = 12000;
    r.Rate = -1500;
  }
  void TearDown() override {
    SetProcessOptions(nullptr);
    ReportTest::TearDown();
  }
  // The tab-delimited report of the page, as UTF-8 with LF line ends.
  std::string Report() {
    InfoList list;
    list.SetupInfoList(nullptr);
    list.SetBatterySource(&devices_, &platform_.clock);
    list.Populate();
    EXPECT_TRUE(SaveAllItems(list, u"/out/info", kReportTabDelimited));
    return DecodedText(Written(u"/out/info"));
  }

  AppOptions options_;
  FakeBatteryDevices devices_;
};

TEST_F(InfoUnitsReport, OneBlankBetweenNumberAndUnit) {
  const struct {
    const char* language_file;
    const char* voltage;
    const char* rate;
  } cases[] = {
      {nullptr, "\nVoltage\t12,000 millivolts\t", "\nCharge/Discharge Rate\t-1,500 milliwatts\t"},
      // As files written before the texts lost their blanks hold them.
      {"[strings]\n1261=\"millivolts \"\n1262=\"milliwatts \"\n", "\nVoltage\t12,000 millivolts\t",
       "\nCharge/Discharge Rate\t-1,500 milliwatts\t"},
      {"[strings]\n1261=\" Millivolt \"\n1262=Milliwatt\n", "\nVoltage\t12,000 Millivolt\t",
       "\nCharge/Discharge Rate\t-1,500 Milliwatt\t"},
  };
  for (const auto& c : cases) {
    Forget();
    if (c.language_file) {
      WriteLanguageFile(c.language_file);
      LoadLanguageFileFrom(kLanguageFile);
    }
    const std::string report = Report();
    EXPECT_NE(report.find(c.voltage), std::string::npos) << report;
    EXPECT_NE(report.find(c.rate), std::string::npos) << report;
  }
}

}  // namespace
}  // namespace ohm::test
