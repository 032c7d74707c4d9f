// The main window at the display's DPI. The same tests run in prefixes whose
// LogPixels is 96, 144 and 192 (tests/dpi_test.sh); OHM_TEST_DPI names the one
// expected, 96 when unset.
#include <cstdlib>
#include <string>

#include "main_window_fixture.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

int ExpectedDpi() {
  const char* value = std::getenv("OHM_TEST_DPI");
  return value && *value ? std::atoi(value) : 96;
}

// Widths 151, 101, 203, 77 and 99 at positions 0 to 4: odd values, which a
// careless scale and unscale would not give back.
constexpr char kInfoColumns[] = "97 00 00 00 65 00 01 00 CB 00 02 00 4D 00 03 00 63 00 04 00";

struct Scaled {
  int Dpi;
  int ImageSize;
  int StatusEdges[2];
  int InfoWidths[5];
};
constexpr Scaled kScaled[] = {
    {96, 16, {300, 1024}, {151, 101, 203, 77, 99}},
    {144, 24, {450, 1536}, {227, 152, 305, 116, 149}},
    {192, 32, {600, 2048}, {302, 202, 406, 154, 198}},
};

const Scaled& ScaledFor(int dpi) {
  for (const Scaled& s : kScaled) {
    if (s.Dpi == dpi) return s;
  }
  ADD_FAILURE() << "no expectations for " << dpi << " DPI";
  return kScaled[0];
}

class MainWindowDpiTest : public MainWindowTest {
 protected:
  void OpenWithColumns() {
    const std::string settings = std::string("[General]\r\nDisplayMode=1\r\nBatInfoColumns=") + kInfoColumns + "\r\n";
    Open(u"", settings.c_str());
  }

  void ExpectLaidOutFor(const Scaled& s) {
    SCOPED_TRACE(s.Dpi);
    EXPECT_EQ(window_->Dpi(), s.Dpi);
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(window_->Toolbar(), TB_GETIMAGELIST, 0, 0));
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images, &cx, &cy));
    EXPECT_EQ(cx, s.ImageSize);
    EXPECT_EQ(cy, s.ImageSize);
    const LRESULT button = SendMessageW(window_->Toolbar(), TB_GETBUTTONSIZE, 0, 0);
    EXPECT_GE(LOWORD(button), s.ImageSize);
    EXPECT_GE(HIWORD(button), s.ImageSize);

    int edges[2] = {};
    ASSERT_EQ(SendMessageW(window_->StatusBar(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], s.StatusEdges[0]);
    EXPECT_EQ(edges[1], s.StatusEdges[1]);

    for (HWND view : {window_->InfoView(), window_->LogView()}) {
      auto rows = reinterpret_cast<HIMAGELIST>(SendMessageW(view, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
      ASSERT_TRUE(ImageList_GetIconSize(rows, &cx, &cy));
      EXPECT_EQ(cx, s.ImageSize);
      HWND header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
      auto arrows = reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
      ASSERT_TRUE(ImageList_GetIconSize(arrows, &cx, &cy));
      EXPECT_EQ(cx, s.ImageSize);
      EXPECT_EQ(ImageList_GetImageCount(arrows), 2);
    }
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(SendMessageW(window_->InfoView(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0), s.InfoWidths[i])
          << "column " << i;
    }
  }

  // The settings file's value of the key, after the window saved it.
  std::string SavedValue(const wchar_t* key) {
    DestroyWindow(hwnd_);
    Pump();
    wchar_t value[256] = {};
    GetPrivateProfileStringW(L"General", key, L"(none)", value, 256, W(SettingsPath()));
    std::string out;
    for (const wchar_t* c = value; *c; ++c) out += static_cast<char>(*c);
    return out;
  }
};

TEST_F(MainWindowDpiTest, LaysOutForTheDisplaysDpiAndStoresWidthsAsAt96) {
  const int dpi = ExpectedDpi();
  OpenWithColumns();
  ExpectLaidOutFor(ScaledFor(dpi));
  // One settings file serves every display: the widths go back as they came.
  EXPECT_EQ(SavedValue(L"BatInfoColumns"), kInfoColumns);
}

TEST_F(MainWindowDpiTest, MovingToAnotherDpiTakesTheSuggestedRectangleAndScalesEverything) {
  OpenWithColumns();
  for (int dpi : {192, 144, ExpectedDpi()}) {
    RECT suggested{40, 30, 40 + 700, 30 + 500};
    SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    RECT now{};
    GetWindowRect(hwnd_, &now);
    // Where the system suggested; its size is the window manager's to adjust.
    EXPECT_EQ(now.left, 40);
    EXPECT_EQ(now.top, 30);
    ExpectLaidOutFor(ScaledFor(dpi));
    // The lists keep to the space between the bars at every size.
    RECT list{}, bar{};
    GetWindowRect(window_->InfoView(), &list);
    GetWindowRect(window_->Toolbar(), &bar);
    EXPECT_GT(list.top, bar.bottom - 1);
    GetWindowRect(window_->StatusBar(), &bar);
    EXPECT_LE(list.bottom, bar.top);
  }
  EXPECT_EQ(SavedValue(L"BatInfoColumns"), kInfoColumns);
}

TEST(DpiLoadedImagesTest, EveryStripAndArrowHasItsSize) {
  struct Case {
    int Id;
    int Width;
    int Height;
  };
  const Case cases[] = {{IDB_TOOLBAR, 16 * TBI_COUNT, 16}, {IDB_TOOLBAR_24, 24 * TBI_COUNT, 24}, {IDB_TOOLBAR_32, 32 * TBI_COUNT, 32},
                        {IDB_SORT_UP_24, 24, 24}, {IDB_SORT_DOWN_24, 24, 24}, {IDB_SORT_UP_32, 32, 32},
                        {IDB_SORT_DOWN_32, 32, 32}};
  for (const Case& c : cases) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.Id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr) << c.Id;
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, c.Width) << c.Id;
    EXPECT_EQ(info.bmHeight, c.Height) << c.Id;
    DeleteObject(bitmap);
  }
}

}  // namespace
}  // namespace ohm::test
