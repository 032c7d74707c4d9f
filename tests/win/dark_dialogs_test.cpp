// Dialogs and message boxes in the program's scheme: dark paints with the
// scheme's colours, light and high contrast leave the system's.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/dpi_scale.h"
#include "gui/about_dialog_win32.h"
#include "gui/colour_mode_win32.h"
#include "gui/dark_menus_win32.h"
#include "gui/dialog_base_win32.h"
#include "gui/dialog_colours_win32.h"
#include "gui/dpi_win32.h"
#include "gui/error_box_win32.h"
#include "gui/message_box_win32.h"
#include "modal_dialog_driver.h"
#include "res/resource_ids.h"
#include "settings/advanced_options_dialog_win32.h"

namespace ohm::test {
namespace {

constexpr COLORREF kDarkFace = RGB(0x2B, 0x2B, 0x2B);
constexpr COLORREF kDarkWindow = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kDarkText = RGB(0xE8, 0xE8, 0xE8);

// Colours that no scheme of ours and no system default would pick.
SystemColours UnusualSystemColours() {
  return {0x0A0B0C, 0x1A1B1C, 0x2A2B2C, 0x3A3B3C, 0x4A4B4C, 0x5A5B5C, 0x6A6B6C};
}

struct Painted {
  COLORREF Brush = CLR_INVALID;  // CLR_INVALID: no brush
  COLORREF Text = CLR_INVALID;
};

// What the dialog answers to a WM_CTLCOLOR* message for the control.
Painted ControlColours(HWND dialog, UINT message, HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(dialog, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  Painted painted;
  LOGBRUSH logical{};
  if (brush && GetObjectW(brush, sizeof(logical), &logical) == sizeof(logical)) painted.Brush = logical.lbColor;
  painted.Text = GetTextColor(dc);
  DeleteDC(dc);
  return painted;
}

std::vector<DWORD> g_title_bar_attributes;
HRESULT RecordAttribute(HWND, DWORD attribute, const void*, DWORD) {
  g_title_bar_attributes.push_back(attribute);
  return S_OK;
}

class DarkDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    g_title_bar_attributes.clear();
    SetWindowAttributeHook(RecordAttribute);
  }
  void TearDown() override {
    SetProgramScheme(ColourScheme{});
    SetWindowAttributeHook(nullptr);
  }
  static void UseScheme(ColourMode mode) { SetProgramScheme(SchemeFor(mode, UnusualSystemColours())); }
  OwnerWindow owner_;
};

TEST_F(DarkDialogsTest, ADialogTakesTheDarkSchemeAndLeavesLightAndHighContrastToTheSystem) {
  struct Case {
    ColourMode Mode;
    COLORREF Face;   // the dialog's background
    COLORREF Field;  // an edit box's
    COLORREF Text;
    bool TitleBar;
  } const cases[] = {
      {ColourMode::Dark, kDarkFace, kDarkWindow, kDarkText, true},
      {ColourMode::Light, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW), RGB(1, 2, 3), false},
      {ColourMode::HighContrast, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW), RGB(1, 2, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    UseScheme(c.Mode);
    g_title_bar_attributes.clear();
    AboutDialog about(u"Ohmbrook 1.0", u"https://example.org/");
    Painted dialog, label, field, link;
    ModalDialogDriver driver(owner_.Handle(), [&](HWND box) {
      dialog = ControlColours(box, WM_CTLCOLORDLG, box);
      label = ControlColours(box, WM_CTLCOLORSTATIC, GetDlgItem(box, IDC_ABOUT_TEXT));
      field = ControlColours(box, WM_CTLCOLOREDIT, GetDlgItem(box, IDC_ABOUT_TEXT));
      link = ControlColours(box, WM_CTLCOLORSTATIC, GetDlgItem(box, IDC_ABOUT_WEB));
      EndDialog(box, IDOK);
    });
    RunDialog(IDD_ABOUT, about, owner_.Handle());
    ASSERT_TRUE(driver.Drove());
    EXPECT_EQ(dialog.Brush, c.Face);
    EXPECT_EQ(label.Brush, c.Face);
    EXPECT_EQ(field.Brush, c.Field);
    if (c.Mode == ColourMode::Dark) {
      EXPECT_EQ(label.Text, c.Text);
      EXPECT_EQ(field.Text, c.Text);
      // The link keeps its own colour, on the dark face with no light patch.
      EXPECT_EQ(link.Text, ProgramScheme().Link);
      EXPECT_EQ(link.Brush, kDarkFace);
    } else {
      EXPECT_NE(label.Text, kDarkText);
      EXPECT_NE(link.Brush, kDarkFace);
    }
    EXPECT_EQ(!g_title_bar_attributes.empty(), c.TitleBar);
  }
}

// What the dialog answers to its push button's NM_CUSTOMDRAW, and the colour at the middle.
struct DrawnButton {
  LRESULT Answer = 0;
  COLORREF Middle = CLR_INVALID;
};
DrawnButton DrawButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 40, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  NMCUSTOMDRAW draw{};
  draw.hdr = {button, static_cast<UINT_PTR>(id), static_cast<UINT>(NM_CUSTOMDRAW)};
  draw.dwDrawStage = CDDS_PREPAINT;
  draw.hdc = dc;
  draw.rc = all;
  DrawnButton drawn;
  drawn.Answer = SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&draw));
  drawn.Middle = GetPixel(dc, 20, 2);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return drawn;
}

TEST_F(DarkDialogsTest, DarkPushButtonsArePaintedAndLightOnesLeftToThemselves) {
  for (ColourMode mode : {ColourMode::Dark, ColourMode::Light, ColourMode::HighContrast}) {
    SCOPED_TRACE(static_cast<int>(mode));
    UseScheme(mode);
    AboutDialog about(u"Ohmbrook 1.0", u"https://example.org/");
    // The options dialog answers every WM_NOTIFY itself: its buttons too must be ours.
    AdvancedOptionsDialog options{AppOptions{}};
    for (auto [dialog, id] : {std::pair<DialogBase*, WORD>{&about, IDD_ABOUT}, {&options, IDD_ADVANCED_OPTIONS}}) {
      DrawnButton ok;
      ModalDialogDriver driver(owner_.Handle(), [&](HWND box) {
        ok = DrawButton(box, IDOK);
        EndDialog(box, IDCANCEL);
      });
      RunDialog(id, *dialog, owner_.Handle());
      if (mode == ColourMode::Dark) {
        EXPECT_EQ(ok.Answer, CDRF_SKIPDEFAULT) << id;
        EXPECT_LT(GetRValue(ok.Middle), 0x70) << id << " " << std::hex << ok.Middle;
      } else {
        EXPECT_EQ(ok.Answer, CDRF_DODEFAULT) << id;
        EXPECT_EQ(ok.Middle, RGB(255, 255, 255)) << id;
      }
    }
  }
}

// A message box shown through ShowMessageBox while dark, driven from its loop.
struct BoxRun {
  int Answer = 0;
  bool Own = false;
  Text Shown;
  Painted Face;
  Painted Label;
  RECT LabelRect{};
  RECT Client{};
  SIZE OneLine{};  // the text on one line, in the label's own font
  RECT Drawn{};    // the text wrapped at the label's width
};

BoxRun RunBox(HWND owner, const wchar_t* text, UINT type, std::function<void(HWND)> press) {
  BoxRun run;
  ModalDialogDriver driver(owner, [&](HWND box) {
    HWND label = GetDlgItem(box, kOwnMessageBoxTextId);
    run.Own = label != nullptr;
    if (run.Own) {
      wchar_t shown[512] = {};
      GetWindowTextW(label, shown, 512);
      run.Shown = U(shown);
      run.Face = ControlColours(box, WM_CTLCOLORDLG, box);
      run.Label = ControlColours(box, WM_CTLCOLORSTATIC, label);
      run.LabelRect = ClientRectOf(label);
      HDC dc = GetDC(label);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
      GetTextExtentPoint32W(dc, shown, lstrlenW(shown), &run.OneLine);
      // As the label draws it: no line may fall below its bottom.
      RECT drawn{0, 0, run.LabelRect.right, 0};
      DrawTextW(dc, shown, -1, &drawn, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
      run.Drawn = drawn;
      SelectObject(dc, old);
      ReleaseDC(label, dc);
      GetClientRect(box, &run.Client);
    }
    press(box);
  });
  run.Answer = ShowMessageBox(owner, text, L"Ohmbrook", type);
  EXPECT_TRUE(driver.Drove());
  return run;
}

void PostKey(HWND box, int button, UINT message, WPARAM key) { PostMessageW(GetDlgItem(box, button), message, key, 0); }

TEST_F(DarkDialogsTest, TheDarkMessageBoxAnswersAsTheSystemsBoxFromTheKeyboard) {
  UseScheme(ColourMode::Dark);
  struct Case {
    const char* Name;
    UINT Type;
    int Focus;  // the button the key goes to
    UINT Message;
    WPARAM Key;
    int Answer;
  } const cases[] = {
      {"Enter on Yes/No", MB_ICONQUESTION | MB_YESNO, IDYES, WM_KEYDOWN, VK_RETURN, IDYES},
      {"Escape on Yes/No", MB_ICONQUESTION | MB_YESNO, IDYES, WM_KEYDOWN, VK_ESCAPE, IDNO},
      {"access key N", MB_ICONQUESTION | MB_YESNO, IDYES, WM_CHAR, L'n', IDNO},
      {"Enter with No the default", MB_YESNO | MB_DEFBUTTON2, IDNO, WM_KEYDOWN, VK_RETURN, IDNO},
      {"Enter on OK", MB_ICONWARNING | MB_OK, IDOK, WM_KEYDOWN, VK_RETURN, IDOK},
      {"Escape on OK", MB_ICONINFORMATION | MB_OK, IDOK, WM_KEYDOWN, VK_ESCAPE, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const BoxRun run = RunBox(owner_.Handle(), L"Do you want to clear the battery log?", c.Type,
                              [&](HWND box) { PostKey(box, c.Focus, c.Message, c.Key); });
    EXPECT_TRUE(run.Own);
    EXPECT_EQ(run.Shown, u"Do you want to clear the battery log?");
    EXPECT_LE(run.OneLine.cx, run.LabelRect.right) << "the question is whole on its line";
    EXPECT_LE(run.Drawn.bottom, run.LabelRect.bottom) << "no line hidden below the label";
    EXPECT_EQ(run.Answer, c.Answer);
    EXPECT_EQ(run.Face.Brush, kDarkFace);
    EXPECT_EQ(run.Label.Text, kDarkText);
  }
}

TEST_F(DarkDialogsTest, TheDarkMessageBoxWrapsALongTextAndGrowsToHoldIt) {
  UseScheme(ColourMode::Dark);
  std::wstring text;
  for (int i = 0; i < 40; ++i) text += L"The history could not be imported. ";
  const BoxRun run = RunBox(owner_.Handle(), text.c_str(), MB_ICONWARNING | MB_OK,
                            [](HWND box) { PostKey(box, IDOK, WM_KEYDOWN, VK_RETURN); });
  ASSERT_TRUE(run.Own);
  EXPECT_EQ(run.Answer, IDOK);
  const int line = run.LabelRect.bottom - run.LabelRect.top;
  EXPECT_GT(line, 5 * 8) << "wrapped onto several lines";
  EXPECT_LE(run.LabelRect.right, run.Client.right);
  EXPECT_LE(run.LabelRect.bottom, run.Client.bottom);
  EXPECT_LT(run.Client.right, ScaleForDpi(520, SystemDpi())) << "a paragraph, not one long line";
}

TEST_F(DarkDialogsTest, LightAndHighContrastKeepTheSystemsMessageBox) {
  for (ColourMode mode : {ColourMode::Light, ColourMode::HighContrast}) {
    UseScheme(mode);
    const BoxRun run = RunBox(owner_.Handle(), L"Saved.", MB_ICONINFORMATION | MB_OK,
                              [](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); });
    EXPECT_FALSE(run.Own) << static_cast<int>(mode);
    EXPECT_EQ(run.Answer, IDOK);
  }
}

TEST(DarkMenusWin32Test, WithoutTheSwitchTheMenusStayLightAndNothingBreaks) {
  EXPECT_GT(WindowsBuildNumber(), 0u);
  // Wine's uxtheme has no ordinal 135 (whatever version it claims): nothing
  // is asked, the call just says so.
  HMODULE theme = LoadLibraryW(L"uxtheme.dll");
  const bool has_switch =
      WindowsBuildNumber() >= 17763 && theme && GetProcAddress(theme, MAKEINTRESOURCEA(135)) != nullptr;
  OwnerWindow owner;
  EXPECT_EQ(ApplyDarkMenus(owner.Handle(), ColourMode::Dark), has_switch);
  EXPECT_EQ(ApplyDarkMenus(owner.Handle(), ColourMode::Light), has_switch);
  EXPECT_TRUE(IsWindow(owner.Handle()));
}

}  // namespace
}  // namespace ohm::test
