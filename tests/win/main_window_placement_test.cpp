// The main window's place across starts on monitors of mixed scale. Wine has
// one monitor and one DPI, so the test stands for both: it names the monitors,
// and after SetWindowPlacement tells the window of the DPI change as Windows
// does, asking for the new size first.
#include <cstdio>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "settings/window_position_win32.h"

namespace ohm::test {
namespace {

// A 100 % monitor, and to its right a 150 % one.
std::vector<MonitorArea> g_monitors;
int g_window_dpi = 96;
int g_dpi_changes = 0;

std::vector<MonitorArea> Monitors() { return g_monitors; }

BOOL WINAPI PlaceLikeWindows(HWND window, const WINDOWPLACEMENT* placement) {
  const BOOL placed = SetWindowPlacement(window, placement);
  RECT now{};
  GetWindowRect(window, &now);
  const int index = MonitorOfRect(g_monitors, {now.left, now.top, now.right, now.bottom});
  if (index < 0) return placed;
  const int dpi = g_monitors[static_cast<std::size_t>(index)].Dpi;
  if (dpi == g_window_dpi) return placed;
  SIZE size{now.right - now.left, now.bottom - now.top};
  if (!SendMessageW(window, kGetDpiScaledSizeMessage, static_cast<WPARAM>(dpi), reinterpret_cast<LPARAM>(&size))) {
    size = {MulDiv(size.cx, dpi, g_window_dpi), MulDiv(size.cy, dpi, g_window_dpi)};
  }
  g_window_dpi = dpi;
  ++g_dpi_changes;
  RECT suggested{now.left, now.top, now.left + size.cx, now.top + size.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  return placed;
}

std::string PlacementSetting(const PlacementFields& fields) {
  std::string text = "[General]\r\nWinPos=";
  for (std::uint8_t byte : EncodePlacement(fields)) {
    char hex[3];
    std::snprintf(hex, sizeof(hex), "%02X", byte);
    text += hex;
  }
  return text + "\r\n";
}

class MainWindowPlacementTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Both within Wine's one screen, which it keeps windows on.
    g_monitors = {{{0, 0, 640, 1024}, {0, 0, 640, 1024}, 96}, {{640, 0, 1280, 1024}, {640, 0, 1280, 984}, 144}};
    g_dpi_changes = 0;
    SetMonitorsHook(&Monitors);
    SetPlacementHook(&PlaceLikeWindows);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    SetMonitorsHook(nullptr);
    SetPlacementHook(nullptr);
  }
  // A new start: the window made on the first monitor, at its DPI.
  void Start(const char* settings = nullptr) {
    window_.reset();
    Pump();
    g_window_dpi = 96;
    Open(u"", settings);
  }
  RECT WindowRect() {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
  }
};

TEST_F(MainWindowPlacementTest, OnA150MonitorBesideA100OneTheWindowKeepsItsPlaceAndSizeStartAfterStart) {
  const std::string settings = PlacementSetting({44, 0, SW_SHOWNORMAL, -1, -1, -1, -1, 700, 100, 1180, 460});
  Start(settings.c_str());
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(window_->Dpi(), 144);
    const RECT r = WindowRect();
    EXPECT_EQ(r.left, 700);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 480);
    EXPECT_EQ(r.bottom - r.top, 360);
    Start();
  }
  EXPECT_EQ(g_dpi_changes, 4);  // one per start: the move to the 150 % monitor
}

TEST_F(MainWindowPlacementTest, OutsideARestoreADpiChangeScalesTheWindowAsWindowsProposes) {
  Start();
  SIZE size{640, 480};
  EXPECT_EQ(SendMessageW(hwnd_, kGetDpiScaledSizeMessage, 144, reinterpret_cast<LPARAM>(&size)), FALSE);
  EXPECT_EQ(size.cx, 640);
  EXPECT_EQ(size.cy, 480);
}

TEST_F(MainWindowPlacementTest, APlaceOnAMonitorThatIsGoneLeavesTheWindowWhereWindowsPutsIt) {
  const std::string settings = PlacementSetting({44, 0, SW_SHOWNORMAL, -1, -1, -1, -1, 700, 100, 1180, 460});
  g_monitors.resize(1);
  Start(settings.c_str());
  const RECT r = WindowRect();
  EXPECT_NE(r.left, 700);
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(window_->Dpi(), 96);
  EXPECT_EQ(g_dpi_changes, 0);
}

TEST_F(MainWindowPlacementTest, ATitleBarOutOfReachIsBroughtOntoItsMonitor) {
  const std::string settings = PlacementSetting({44, 0, SW_SHOWNORMAL, -1, -1, -1, -1, 100, -300, 580, 60});
  Start(settings.c_str());
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom - r.top, 360);
}

}  // namespace
}  // namespace ohm::test
