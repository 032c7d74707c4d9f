// A machine without a battery: the information page and the status bar say
// so and how the machine is powered; a battery that comes fills the page.
#include "main_window_fixture.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

using MainWindowNoBatteryTest = MainWindowTest;

bool Contains(const Text& text, TextView part) { return text.find(part) != Text::npos; }

TEST_F(MainWindowNoBatteryTest, PageAndStatusBarSayNoBatteryFoundUntilOneComes) {
  const FakeBatteryDevices::Device first = devices_.devices[0];
  devices_.devices.clear();
  devices_.ac = AcState::kOnline;
  Open();
  HWND info = window_->InfoView();
  ASSERT_EQ(Rows(info), 2);
  EXPECT_EQ(FindRow(info, u"No battery found."), 0);
  EXPECT_EQ(RowText(info, 1).substr(0, 20), u"Power State|AC Power");
  EXPECT_NE(StatusText().find(u"No battery found."), Text::npos) << ToUtf8(StatusText());

  devices_.devices.push_back(first);
  Command(IDM_REFRESH);
  EXPECT_EQ(Rows(info), 22);
  EXPECT_EQ(FindRow(info, u"No battery found."), -1);
  EXPECT_TRUE(Contains(RowText(info, FindRow(info, u"Battery Name")), u"Main Pack"));
  EXPECT_EQ(StatusText().rfind(u"22 item(s)", 0), 0u) << ToUtf8(StatusText());

  devices_.devices.clear();
  Command(IDM_REFRESH);
  EXPECT_EQ(Rows(info), 2);
  EXPECT_EQ(FindRow(info, u"No battery found."), 0);
}

}  // namespace
}  // namespace ohm::test
