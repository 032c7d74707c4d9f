// The main window at the display's DPI. The same tests run in prefixes whose
// LogPixels is 96, 144 and 192 (tests/dpi_test.sh); OHM_TEST_DPI names the one
// expected, 96 when unset.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dib32.h"
#include "icon_side.h"
#include "gui/dpi_win32.h"
#include "main_window_fixture.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Unset and empty both give 96. Text that is no number becomes 0, for which ScaledFor records a
// failure.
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
  int ButtonSide;  // the image and 7 pixels at 96 DPI around it, scaled
  int StatusEdges[2];
  int InfoWidths[5];
};
constexpr Scaled kScaled[] = {
    {96, 16, 23, {300, 1024}, {151, 101, 203, 77, 99}},
    {144, 24, 35, {450, 1536}, {227, 152, 305, 116, 149}},
    {192, 32, 46, {600, 2048}, {302, 202, 406, 154, 198}},
};

const Scaled& ScaledFor(int dpi) {
  for (const Scaled& s : kScaled) {
    if (s.Dpi == dpi) return s;
  }
  // Records the failure without stopping the test; the 96 DPI row is returned so that the caller
  // still has a valid reference.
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
    EXPECT_EQ(LOWORD(button), s.ButtonSide);
    EXPECT_EQ(HIWORD(button), s.ButtonSide);

    int edges[2] = {};
    ASSERT_EQ(SendMessageW(window_->StatusBar(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], s.StatusEdges[0]);
    EXPECT_EQ(edges[1], s.StatusEdges[1]);

    for (HWND view : {window_->InfoView(), window_->LogView()}) {
      auto rows = reinterpret_cast<HIMAGELIST>(SendMessageW(view, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
      ASSERT_TRUE(ImageList_GetIconSize(rows, &cx, &cy));
      EXPECT_EQ(cx, s.ImageSize);
      // The sort arrow is the header's own, drawn at the header's size: no bitmap to scale.
      HWND header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
      ASSERT_GT(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 0);
      for (int c = 0; c < static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)); ++c) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&item));
        EXPECT_FALSE(item.fmt & HDF_IMAGE) << c;
      }
    }
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(SendMessageW(window_->InfoView(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0), s.InfoWidths[i])
          << "column " << i;
    }
  }

  // The settings file's value of the key, after the window saved it.
  std::string SavedValue(const wchar_t* key) {
    // The window saves as it is destroyed, so this has to come last in a test: hwnd_ is dead
    // afterwards.
    DestroyWindow(hwnd_);
    Pump();
    wchar_t value[256] = {};
    // A key that was never written reads as "(none)" and so cannot pass for an empty value.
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
  // The round ends at the display's own DPI. Where that is 192, the first message names the DPI
  // already in use, and the layout has to stand that too.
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
    // A rectangle's bottom is the first line below it, so a list that starts exactly at bar.bottom
    // passes.
    EXPECT_GT(list.top, bar.bottom - 1);
    GetWindowRect(window_->StatusBar(), &bar);
    EXPECT_LE(list.bottom, bar.top);
  }
  // Several scalings in a row must not add up their rounding: 227 at 144 DPI goes back as 227 * 96
  // / 144 = 151.3, so 151.
  EXPECT_EQ(SavedValue(L"BatInfoColumns"), kInfoColumns);
}

// A white square of the side with the picture drawn over it, by the list or by the system.
template <typename Draw>
std::vector<std::uint32_t> PixelsOf(int size, Draw draw) {
  BITMAPINFO info = TopDownDib32(size, size);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(dc, target);
  RECT all{0, 0, size, size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  draw(dc);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + size * size);
  SelectObject(dc, previous);
  DeleteObject(target);
  DeleteDC(dc);
  return pixels;
}

// The largest difference of one colour channel between the two pictures.
int LargestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      largest = std::max(largest, d < 0 ? -d : d);
    }
  }
  return largest;
}

int BitsPerPixel(HIMAGELIST images) {
  IMAGEINFO info{};
  if (!ImageList_GetImageInfo(images, 0, &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmImage, sizeof(bitmap), &bitmap);
  return bitmap.bmBitsPixel;
}

TEST(DpiResourcesTest, IconsAreLoadedAtTheSizesInUse) {
  struct Case {
    int Dpi, Row;
  };
  for (const Case c : {Case{96, 16}, Case{120, 24}, Case{144, 24}, Case{192, 32}}) {
    DpiResources resources;
    resources.Rebuild(c.Dpi);
    EXPECT_EQ(IconSide(resources.RowIcon()), c.Row) << c.Dpi;
    EXPECT_EQ(IconSide(resources.TrayImage()), SmallIconSize(c.Dpi)) << c.Dpi;
  }
}

TEST_F(MainWindowDpiTest, ImageListsKeepTheIconsAlpha) {
  OpenWithColumns();
  const int size = ScaledFor(ExpectedDpi()).ImageSize;
  auto toolbar = reinterpret_cast<HIMAGELIST>(SendMessageW(window_->Toolbar(), TB_GETIMAGELIST, 0, 0));
  EXPECT_EQ(BitsPerPixel(toolbar), 32);
  auto icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ROW), IMAGE_ICON, size, size, 0));
  // The system's own drawing of the icon, its soft edges blended with the white.
  const auto blended = PixelsOf(size, [&](HDC dc) { DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL); });
  DestroyIcon(icon);
  for (HWND view : {window_->InfoView(), window_->LogView(), window_->HealthView()}) {
    auto rows = reinterpret_cast<HIMAGELIST>(SendMessageW(view, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    EXPECT_EQ(BitsPerPixel(rows), 32);
    const auto listed = PixelsOf(size, [&](HDC dc) { ImageList_Draw(rows, 0, dc, 0, 0, ILD_NORMAL); });
    EXPECT_LE(LargestDifference(listed, blended), 2);
  }
}

// Reports a message font that no system default has, as "Make text bigger" would.
void ReportLargerArial(LOGFONTW& font, int dpi) {
  lstrcpyW(font.lfFaceName, L"Arial");
  font.lfHeight = -MulDiv(17, dpi, 96);
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

TEST_F(MainWindowDpiTest, TheChildrenTakeTheMessageFontAndANewOneWhenTheSystemSays) {
  OpenWithColumns();
  const int dpi = ExpectedDpi();
  LOGFONTW message{};
  ASSERT_TRUE(MessageLogFont(dpi, message));
  // The toolbar's tips keep the system's status font.
  for (HWND control : {window_->InfoView(), window_->LogView(), window_->StatusBar()}) {
    EXPECT_STREQ(FontOf(control).lfFaceName, message.lfFaceName);
    EXPECT_EQ(FontOf(control).lfHeight, message.lfHeight);
  }
  SetMessageFontHook(&ReportLargerArial);
  // A change of colours only keeps the fonts.
  SendMessageW(hwnd_, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
  EXPECT_STREQ(FontOf(window_->InfoView()).lfFaceName, message.lfFaceName);
  SendMessageW(hwnd_, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  Pump();
  SetMessageFontHook(nullptr);
  for (HWND control : {window_->InfoView(), window_->LogView(), window_->HealthView(), window_->StatusBar()}) {
    EXPECT_STREQ(FontOf(control).lfFaceName, L"Arial");
    EXPECT_EQ(FontOf(control).lfHeight, -MulDiv(17, dpi, 96));
  }
  // The lists keep to the space between the bars, which the larger font made taller.
  RECT list{}, bar{};
  GetWindowRect(window_->InfoView(), &list);
  GetWindowRect(window_->StatusBar(), &bar);
  EXPECT_LE(list.bottom, bar.top);
  EXPECT_EQ(SavedValue(L"BatInfoColumns"), kInfoColumns);
}

TEST(DpiLoadedImagesTest, EveryStripHasItsSize) {
  struct Case {
    int Id;
    int Width;
    int Height;
  };
  const Case cases[] = {{IDB_TOOLBAR, 16 * TBI_COUNT, 16}, {IDB_TOOLBAR_24, 24 * TBI_COUNT, 24},
                        {IDB_TOOLBAR_32, 32 * TBI_COUNT, 32}};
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
