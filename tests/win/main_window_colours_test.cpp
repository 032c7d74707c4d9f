// The main window in light mode, dark mode and high contrast: what Windows
// says comes through a hook, and so does the title bar's attribute, which
// Wine's window manager lacks.
#include <algorithm>
#include <iterator>
#include <vector>

#include "dib32.h"
#include "gui/colour_mode_win32.h"
#include "main_window_fixture.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Opens the main window with Windows' colour settings replaced by g_environment, then checks its
// scheme, its lists' colours and its custom drawing. The hooks are plain functions, so what they
// hand out and record is kept in globals, which SetUp resets before each test. A test fills
// g_environment before Open, or changes it later and makes the window look again by a settings
// message or a menu command. Drawing is checked by sending the notifications a control would send,
// then reading the answer, the changed colours or the pixels of a memory bitmap.
ColourEnvironment g_environment;
bool FakeEnvironment(ColourEnvironment& environment) {
  environment = g_environment;
  return true;
}

struct AttributeCall {
  HWND Window;
  DWORD Attribute;
  BOOL Value;
};
std::vector<AttributeCall> g_attribute_calls;
HRESULT RecordAttribute(HWND window, DWORD attribute, const void* value, DWORD size) {
  // A value that is not the size of a BOOL is recorded as -1, which is neither TRUE nor FALSE, so
  // DarkTitleBarAsked cannot match it.
  g_attribute_calls.push_back({window, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1});
  return S_OK;
}

// Colours that no scheme of ours would pick, one per system colour.
SystemColours UnusualSystemColours() {
  return {0x0A0B0C, 0x1A1B1C, 0x2A2B2C, 0x3A3B3C, 0x4A4B4C, 0x5A5B5C, 0x6A6B6C};
}

struct Drawn {
  COLORREF Text;
  COLORREF Back;
};

class MainWindowColoursTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    g_environment = ColourEnvironment{};
    g_attribute_calls.clear();
    // The hooks are in place before a test calls Open, so the window meets them from its creation
    // on.
    SetColourEnvironmentHook(FakeEnvironment);
    SetWindowAttributeHook(RecordAttribute);
  }
  void TearDown() override {
    // The base goes first, so that whatever the window still does while being taken down passes
    // through the hooks.
    MainWindowTest::TearDown();
    SetColourEnvironmentHook(nullptr);
    SetWindowAttributeHook(nullptr);
  }

  // A row's cell as the list view asks its parent to draw it.
  Drawn DrawnRow(HWND view, int row) {
    // A real list view sends the item's own lParam along with the row, so it is fetched from the
    // control here.
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(view, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = view;
    draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(view));
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    draw.nmcd.lItemlParam = item.lParam;
    // The draw starts with the control's own colours; a handler that changes nothing therefore
    // gives these back as the result.
    draw.clrText = static_cast<COLORREF>(SendMessageW(view, LVM_GETTEXTCOLOR, 0, 0));
    draw.clrTextBk = static_cast<COLORREF>(SendMessageW(view, LVM_GETTEXTBKCOLOR, 0, 0));
    SendMessageW(hwnd_, WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
    return {draw.clrText, draw.clrTextBk};
  }

  bool DarkTitleBarAsked(BOOL value) {
    // Searches all calls recorded since SetUp, not just the last one, so a TRUE from an earlier
    // dark phase still counts after the window has turned light.
    for (const AttributeCall& call : g_attribute_calls) {
      if (call.Window == hwnd_ && call.Attribute == kDarkModeAttribute && call.Value == value) return true;
    }
    return false;
  }

  void ChangeAppMode(bool dark) {
    // The environment must change before the message is sent, because the window reads it while
    // handling the message. Windows names the changed area in the string that lParam points to.
    g_environment.AppsDark = dark;
    SendMessageW(hwnd_, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    Pump();
  }
};

// Written out here instead of being read from the window's scheme, so that a changed shade in the
// program fails the tests.
constexpr COLORREF kDarkBack = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kDarkOddBack = RGB(0x33, 0x33, 0x33);
constexpr COLORREF kDarkText = RGB(0xE8, 0xE8, 0xE8);

TEST_F(MainWindowColoursTest, DarkModeDarkensTheListsRowsAndTitleBarAndFollowsWindowsLive) {
  // DarkMode is not given, and the window then follows g_environment. MarkOddEvenRows gives every
  // second row its own background; rows count from 0, so row 1 is the first one marked.
  Open(u"", "[General]\r\nMarkOddEvenRows=1\r\n");
  // Light as Windows is: the controls keep their own colours, the title bar is not asked.
  EXPECT_EQ(window_->Scheme().Mode, ColourMode::Light);
  EXPECT_TRUE(g_attribute_calls.empty());
  EXPECT_EQ(DrawnRow(window_->InfoView(), 1).Back, 0xE0E0E0u);
  EXPECT_NE(StatusText(0).find(u"item(s)"), Text::npos);

  ChangeAppMode(true);
  EXPECT_TRUE(DarkTitleBarAsked(TRUE));
  // Both lists must change, including the one on the page that is not shown.
  for (HWND view : {window_->InfoView(), window_->LogView()}) {
    EXPECT_EQ(SendMessageW(view, LVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(kDarkBack));
    EXPECT_EQ(SendMessageW(view, LVM_GETTEXTBKCOLOR, 0, 0), static_cast<LRESULT>(kDarkBack));
    EXPECT_EQ(SendMessageW(view, LVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(kDarkText));
  }
  const Drawn even = DrawnRow(window_->InfoView(), 0);
  const Drawn odd = DrawnRow(window_->InfoView(), 1);
  EXPECT_EQ(even.Back, kDarkBack);
  EXPECT_EQ(even.Text, kDarkText);
  EXPECT_EQ(odd.Back, kDarkOddBack);
  EXPECT_EQ(odd.Text, kDarkText);
  EXPECT_EQ(window_->Scheme().Link, RGB(0x6C, 0xB8, 0xFF));

  // Back to light with Windows: the title bar is told, the lists are white again.
  ChangeAppMode(false);
  EXPECT_TRUE(DarkTitleBarAsked(FALSE));
  // The light list is compared with the real system colour, not with the colours in g_environment.
  EXPECT_EQ(SendMessageW(window_->InfoView(), LVM_GETBKCOLOR, 0, 0),
            static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(DrawnRow(window_->InfoView(), 1).Back, 0xE0E0E0u);
  EXPECT_NE(StatusText(0).find(u"item(s)"), Text::npos);
}

TEST_F(MainWindowColoursTest, TheDarkModeMenuChoosesAndIsSaved) {
  // DarkMode=2 is the stored form of the Dark choice; the Light choice at the end is stored as 1.
  Open(u"", "[General]\r\nDarkMode=2\r\n");
  EXPECT_EQ(window_->Scheme().Mode, ColourMode::Dark);
  EXPECT_TRUE(DarkTitleBarAsked(TRUE));
  auto checked = [&](UINT id) { return (GetMenuState(window_->DarkModeMenu(), id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
  EXPECT_TRUE(checked(IDM_DARK_MODE_DARK));
  EXPECT_FALSE(checked(IDM_DARK_MODE_FOLLOW));

  // Light wins over a dark Windows; Follow Windows then goes dark.
  g_environment.AppsDark = true;
  Command(IDM_DARK_MODE_LIGHT);
  EXPECT_EQ(window_->Scheme().Mode, ColourMode::Light);
  EXPECT_TRUE(checked(IDM_DARK_MODE_LIGHT));
  Command(IDM_DARK_MODE_FOLLOW);
  EXPECT_EQ(window_->Scheme().Mode, ColourMode::Dark);
  EXPECT_TRUE(checked(IDM_DARK_MODE_FOLLOW));

  // The menu's texts are the string table's, so that language files carry them.
  wchar_t text[64] = {};
  GetMenuStringW(window_->DarkModeMenu(), IDM_DARK_MODE_FOLLOW, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"&Follow Windows");

  // Light differs from the 2 that the file began with, so a 1 shows that the choice was written.
  // The file is read once the window is gone, so a save at closing counts too.
  Command(IDM_DARK_MODE_LIGHT);
  DestroyWindow(hwnd_);
  Pump();
  wchar_t value[16] = {};
  GetPrivateProfileStringW(L"General", L"DarkMode", L"", value, 16, W(SettingsPath()));
  EXPECT_STREQ(value, L"1");
}

TEST_F(MainWindowColoursTest, HighContrastDrawsOnlySystemColoursWhateverTheChoice) {
  g_environment.HighContrast = true;
  g_environment.AppsDark = true;
  g_environment.Colours = UnusualSystemColours();
  // The stored choice and Windows' app mode both ask for dark here, and high contrast must
  // outweigh the two together.
  Open(u"", "[General]\r\nMarkOddEvenRows=1\r\nDarkMode=2\r\n");
  const SystemColours& system = g_environment.Colours;
  const COLORREF allowed[] = {system.Window,     system.WindowText, system.Highlight, system.HighlightText,
                              system.ButtonFace, system.ButtonText, system.HotLight};
  auto is_system = [&](COLORREF c) { return std::find(std::begin(allowed), std::end(allowed), c) != std::end(allowed); };

  EXPECT_EQ(window_->Scheme().Mode, ColourMode::HighContrast);
  EXPECT_FALSE(DarkTitleBarAsked(TRUE));
  for (HWND view : {window_->InfoView(), window_->LogView()}) {
    EXPECT_TRUE(is_system(static_cast<COLORREF>(SendMessageW(view, LVM_GETBKCOLOR, 0, 0))));
    EXPECT_TRUE(is_system(static_cast<COLORREF>(SendMessageW(view, LVM_GETTEXTCOLOR, 0, 0))));
    EXPECT_TRUE(is_system(static_cast<COLORREF>(SendMessageW(view, LVM_GETTEXTBKCOLOR, 0, 0))));
  }
  // Four rows cover two marked and two unmarked ones.
  for (int row = 0; row < 4; ++row) {
    const Drawn drawn = DrawnRow(window_->InfoView(), row);
    // A COLORREF keeps blue in the high byte and red in the low one, so RGB(0x20, 0x40, 0x60)
    // prints as 604020.
    EXPECT_TRUE(is_system(drawn.Text)) << row << " " << std::hex << drawn.Text;
    EXPECT_TRUE(is_system(drawn.Back)) << row << " " << std::hex << drawn.Back;
  }
  // Marked rows still stand out in high contrast, by another of the system's text colours.
  EXPECT_NE(DrawnRow(window_->InfoView(), 1).Text, DrawnRow(window_->InfoView(), 0).Text);
  EXPECT_TRUE(is_system(window_->Scheme().Link));
}

// A white bitmap in a memory DC, for what a custom draw paints.
class Canvas {
 public:
  Canvas(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info = TopDownDib32(width, height);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The DC's first bitmap is kept, because the destructor has to put it back.
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    // White is the sign of an untouched pixel: the tests take a white spot as proof that the
    // window painted nothing there.
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    // The order matters: a bitmap cannot be deleted while it is selected into a DC, so the old one
    // goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

constexpr COLORREF kDarkFace = RGB(0x2B, 0x2B, 0x2B);
// Every channel must be below 0x70. The dark face with 0x2B passes, while an unpainted white pixel
// with 0xFF fails.
bool IsDarkGrey(COLORREF c) { return GetRValue(c) < 0x70 && GetGValue(c) < 0x70 && GetBValue(c) < 0x70; }

class DarkControlsTest : public MainWindowColoursTest {
 protected:
  // A toolbar button drawn in the state; the flags the window answered.
  LRESULT DrawButton(UINT state, Canvas& canvas) {
    NMTBCUSTOMDRAW draw{};
    draw.nmcd.hdr = {window_->Toolbar(), static_cast<UINT_PTR>(GetDlgCtrlID(window_->Toolbar())),
                     static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.hdc = canvas.Dc();
    draw.nmcd.rc = {0, 0, 24, 24};
    // A toolbar names the button being drawn by its command id, not by its position.
    draw.nmcd.dwItemSpec = IDM_REFRESH;
    draw.nmcd.uItemState = state;
    return SendMessageW(hwnd_, WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
  }
  // The first column's header item drawn through its list view.
  LRESULT DrawHeaderItem(Canvas& canvas) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(window_->InfoView(), LVM_GETHEADER, 0, 0));
    NMCUSTOMDRAW draw{};
    draw.hdr = {header, static_cast<UINT_PTR>(GetDlgCtrlID(header)), static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.hdc = canvas.Dc();
    draw.rc = {0, 0, 120, 20};
    // A header's parent is the list view, so the notification goes there and not to the main
    // window.
    return SendMessageW(window_->InfoView(), WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
  }
  // The colour of a black outline pixel of the Find image (16 pixels) as the toolbar has it.
  COLORREF FindOutline() {
    // The image list is asked for on each call, so that a change of mode shows in the next
    // reading.
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(window_->Toolbar(), TB_GETIMAGELIST, 0, 0));
    Canvas canvas(16, 16);
    ImageList_Draw(images, TBI_FIND, canvas.Dc(), 0, 0, ILD_NORMAL);
    return canvas.At(3, 1);
  }
  COLORREF TipBack() {
    HWND tips = reinterpret_cast<HWND>(SendMessageW(window_->Toolbar(), TB_GETTOOLTIPS, 0, 0));
    return static_cast<COLORREF>(SendMessageW(tips, TTM_GETTIPBKCOLOR, 0, 0));
  }
};

TEST_F(DarkControlsTest, TheDarkToolbarDrawsEveryButtonStateDarkWithLightStrokedImages) {
  Open(u"", "[General]\r\nDarkMode=2\r\n");
  // Pressed, checked and hot: the background is ours, never the light 3D face.
  for (UINT state : {0u, static_cast<UINT>(CDIS_SELECTED), static_cast<UINT>(CDIS_CHECKED), static_cast<UINT>(CDIS_HOT),
                     static_cast<UINT>(CDIS_SELECTED | CDIS_HOT)}) {
    Canvas canvas(24, 24);
    const LRESULT flags = DrawButton(state, canvas);
    // These two flags keep the toolbar from drawing its own background and edges over what the
    // window has just painted.
    EXPECT_TRUE(flags & TBCDRF_NOBACKGROUND) << state;
    EXPECT_TRUE(flags & TBCDRF_NOEDGES) << state;
    // The middle of the 24 by 24 button; the canvas starts white, so a dark pixel here was painted
    // by the window.
    EXPECT_TRUE(IsDarkGrey(canvas.At(12, 12))) << state << " " << std::hex << canvas.At(12, 12);
  }
  Canvas pressed(24, 24), resting(24, 24);
  DrawButton(CDIS_SELECTED, pressed);
  DrawButton(0, resting);
  EXPECT_NE(pressed.At(12, 12), resting.At(12, 12)) << "a pressed button shows";
  EXPECT_EQ(FindOutline(), RGB(128, 128, 128));
  EXPECT_EQ(TipBack(), kDarkFace);

  // Light again: the toolbar draws itself, with the usual black strokes and tips.
  Command(IDM_DARK_MODE_LIGHT);
  Canvas light(24, 24);
  // An exact comparison: CDRF_DODEFAULT is 0, so none of the toolbar flags may be set.
  EXPECT_EQ(DrawButton(CDIS_SELECTED, light), CDRF_DODEFAULT);
  EXPECT_EQ(light.At(12, 12), RGB(255, 255, 255));
  EXPECT_EQ(FindOutline(), RGB(0, 0, 0));
  EXPECT_EQ(TipBack(), GetSysColor(COLOR_INFOBK));
}

TEST_F(DarkControlsTest, TheDarkHeaderIsPaintedWithLightTextAndOtherwiseLeftToTheSystem) {
  Open(u"", "[General]\r\nDarkMode=2\r\n");
  Canvas dark(120, 20);
  // The answer tells the header to draw nothing itself, so the background and title must already
  // be on the canvas.
  EXPECT_EQ(DrawHeaderItem(dark), CDRF_SKIPDEFAULT);
  // The text colour stays set in the DC after the notification, which is why it can be read back
  // here.
  EXPECT_EQ(GetTextColor(dark.Dc()), kDarkText);
  // A corner pixel, clear of the title's letters.
  EXPECT_EQ(dark.At(1, 1), kDarkFace);
  bool light_text = false;  // the title's letters are there, drawn light
  // The limit 0xA0 lies between the red of the face, 0x2B, and that of the text, 0xE8, so only
  // letter pixels can pass. The search ends at the first hit.
  for (int x = 0; x < 120 && !light_text; ++x)
    for (int y = 0; y < 20 && !light_text; ++y) light_text = GetRValue(dark.At(x, y)) > 0xA0;
  EXPECT_TRUE(light_text);

  Command(IDM_DARK_MODE_LIGHT);
  Canvas light(120, 20);
  EXPECT_NE(DrawHeaderItem(light), CDRF_SKIPDEFAULT);
  EXPECT_EQ(light.At(1, 1), RGB(255, 255, 255));
}

TEST_F(DarkControlsTest, HighContrastLeavesTheHeaderAndToolbarToTheSystem) {
  g_environment.HighContrast = true;
  g_environment.Colours = UnusualSystemColours();
  Open(u"", "[General]\r\nDarkMode=2\r\n");
  Canvas header(120, 20), button(24, 24);
  EXPECT_NE(DrawHeaderItem(header), CDRF_SKIPDEFAULT);
  EXPECT_EQ(header.At(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(DrawButton(CDIS_SELECTED, button), CDRF_DODEFAULT);
  // High contrast keeps the toolbar's usual black strokes, even with the dark choice stored.
  EXPECT_EQ(FindOutline(), RGB(0, 0, 0));
}

TEST(ColourModeTest, TheAppModeIsReadFromTheUsersPersonalizeKey) {
  constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (DWORD light : {0u, 1u}) {
    RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&light), sizeof(light));
    // The registry value says "light", so the answer is its opposite: 0 gives true and 1 gives
    // false.
    EXPECT_EQ(WindowsAppsUseDark(), light == 0);
  }
  RegDeleteValueW(key, L"AppsUseLightTheme");
  EXPECT_FALSE(WindowsAppsUseDark());  // no value: light, as Windows before dark mode
  RegCloseKey(key);
}

// A selection the list shows while another control has the focus: the system
// paints it in the light button face, which dark mode must not show.
TEST_F(DarkControlsTest, AnUnfocusedSelectionStaysDarkAndAFocusedOneIsTheSystems) {
  auto draw_selected_row = [&](NMLVCUSTOMDRAW& draw) {
    // The window edits the structure in place, for instance by clearing the selected state, so
    // every draw starts from a clean one.
    draw = {};
    draw.nmcd.hdr.hwndFrom = window_->InfoView();
    draw.nmcd.hdr.idFrom = kInfoViewId;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.nmcd.uItemState = CDIS_SELECTED;
    draw.clrTextBk = CLR_DEFAULT;
    SendMessageW(hwnd_, WM_NOTIFY, kInfoViewId, reinterpret_cast<LPARAM>(&draw));
  };
  Open(u"", "[General]\r\nDarkMode=2\r\n");
  NMLVCUSTOMDRAW draw;
  // The focus is set before the draw is sent, since the same selected row gets a different answer
  // depending on who has it.
  SetFocus(window_->Toolbar());
  draw_selected_row(draw);
  // With the selected state cleared the control no longer paints its own selection, and the
  // colours set in the structure take effect.
  EXPECT_FALSE(draw.nmcd.uItemState & CDIS_SELECTED);
  EXPECT_EQ(draw.clrText, kDarkText);
  EXPECT_LT(GetRValue(draw.clrTextBk), 0x80) << std::hex << draw.clrTextBk;
  SetFocus(window_->InfoView());
  draw_selected_row(draw);
  EXPECT_TRUE(draw.nmcd.uItemState & CDIS_SELECTED) << "the focused list shows the system's selection";

  Command(IDM_DARK_MODE_LIGHT);
  SetFocus(window_->Toolbar());
  draw_selected_row(draw);
  EXPECT_TRUE(draw.nmcd.uItemState & CDIS_SELECTED) << "light mode leaves it to the system";
}

}  // namespace
}  // namespace ohm::test
