// The About box with and without a translator from the language file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/about_dialog_win32.h"
#include "gui/window_utils_win32.h"
#include "lang/language_settings.h"
#include "lang/load_text.h"
#include "modal_dialog_driver.h"
#include "platform/fake/fake_platform.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Runs the real About dialog modally and checks it from the inside, through steps that a driver
// carries out while the dialog is up. A shell-open hook collects the link targets in a static list
// instead of opening them, so the list is cleared before a case that compares it. The translator
// comes from a language file placed among the fake platform's files, which the tests load before
// the dialog is created.
constexpr char16_t kLanguageFile[] = u"/fake/bin/ohmbrook_lng.ini";

// Static, because the hook is installed as a bare function address with no object behind it.
struct Opened {
  static inline std::vector<Text> targets;
  static bool Record(HWND, const Text& target) {
    targets.push_back(target);
    return true;
  }
};

// The buffer starts zeroed, so a window without text gives an empty string; text past 299
// characters is cut.
std::wstring TextOf(HWND window) {
  wchar_t text[300] = {};
  GetWindowTextW(window, text, 300);
  return text;
}

// Reads the control's own style bit; IsWindowVisible would also depend on whether the parent is
// visible.
bool HasVisibleStyle(HWND dialog, int id) { return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

// The handle itself is compared, so equal results mean that two controls share one font object.
HFONT FontOf(HWND dialog, int id) { return reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, id, WM_GETFONT, 0, 0)); }

// The client point in the middle of the control, as mouse messages carry it.
LPARAM PointOver(HWND dialog, int id) {
  const RECT r = ClientRectOf(GetDlgItem(dialog, id));
  // A control from 10 to 50 across and 20 to 30 down gives x 30 in the low word and y 25 in the
  // high word.
  return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The text colour that the control is drawn with.
COLORREF TextColourOf(HWND dialog, int id) {
  // The dialog sets the colour on whatever DC comes with the message, so a memory DC will do and
  // nothing has to be painted. The colour must be read before the DC is deleted.
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// Whether the mouse over the control shows the pointing hand.
bool HandOver(HWND dialog, int id) {
  // Starting from the arrow keeps a hand left by an earlier call from passing as a hit.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SendMessageW(dialog, WM_MOUSEMOVE, 0, PointOver(dialog, id));
  // LoadCursorW hands out the same shared handle for the same resource, so comparing handles is
  // enough.
  return GetCursor() == LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_POINTING_HAND));
}

class AboutDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // These resets take no object and so act on shared state; doing them before and after keeps
    // one test's language out of the next.
    ResetTextCache();
    ResetLanguageSettings();
    Opened::targets.clear();
    SetShellOpenHook(&Opened::Record);
  }
  void TearDown() override {
    SetShellOpenHook(nullptr);
    ResetLanguageSettings();
    ResetTextCache();
  }
  void UseLanguageFile(const std::string& text) {
    // The text has to be in the fake file system before the load, which reads it by the same path.
    platform_.files.files[kLanguageFile] = text;
    LoadLanguageFileFrom(kLanguageFile);
  }
  // RunDialog returns only once the dialog is closed, so the driver is set up first and the steps
  // must end with a click on OK, the result expected here.
  void Run(std::function<void(HWND)> steps) {
    AboutDialog dialog(u"Ohmbrook 1.0 - battery monitor", u"https://ohmbrook.example/");
    ModalDialogDriver driver(owner_.Handle(), std::move(steps));
    EXPECT_EQ(RunDialog(IDD_ABOUT, dialog, owner_.Handle()), IDOK);
    // Without this, a dialog that closed before the steps ran would pass with none of their
    // expectations checked.
    EXPECT_TRUE(driver.Drove());
  }

  FakePlatform platform_;
  OwnerWindow owner_;
};

TEST_F(AboutDialogTest, WithoutLanguageFileTheTranslationLineIsHiddenAndTheWebAddressIsALink) {
  Run([](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), L"Ohmbrook");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUT_TEXT)), L"Ohmbrook 1.0 - battery monitor");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUT_WEB)), L"https://ohmbrook.example/");
    EXPECT_FALSE(HasVisibleStyle(dialog, IDC_ABOUT_TRANSLATION_LABEL));
    EXPECT_FALSE(HasVisibleStyle(dialog, IDC_ABOUT_TRANSLATOR));

    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(FontOf(dialog, IDC_ABOUT_WEB), sizeof(font), &font));
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_TRUE(font.lfUnderline);
    // A COLORREF holds blue in its high byte, so this is blue 192 with no red or green.
    EXPECT_EQ(TextColourOf(dialog, IDC_ABOUT_WEB), 0xC00000u);
    EXPECT_NE(TextColourOf(dialog, IDC_ABOUT_TEXT), 0xC00000u);
    EXPECT_TRUE(HandOver(dialog, IDC_ABOUT_WEB));
    EXPECT_FALSE(HandOver(dialog, IDC_ABOUT_TEXT));

    // Hidden, the translator's place is no link.
    SendMessageW(dialog, WM_LBUTTONUP, 0, PointOver(dialog, IDC_ABOUT_TRANSLATOR));
    EXPECT_TRUE(Opened::targets.empty());

    // The button release alone opens the link; no press is sent before it.
    SendMessageW(dialog, WM_LBUTTONUP, 0, PointOver(dialog, IDC_ABOUT_WEB));
    EXPECT_EQ(Opened::targets, std::vector<Text>{u"https://ohmbrook.example/"});
    EXPECT_TRUE(IsWindow(dialog));  // the box stays open
    Click(dialog, IDOK);
  });
}

TEST_F(AboutDialogTest, TranslatorAddressIsALinkOnlyForWebAndMailAddresses) {
  struct Case {
    const char* url;
    bool link;
  };
  // The scheme decides, whatever its case: http and an upper-case MAILTO make links, while an
  // empty address, a file URL, a bare path and a script address leave the name as plain text.
  const Case cases[] = {
      {"", false},
      {"http://translator.example/", true},
      {"MAILTO:jan@translator.example", true},
      {"file:///C:/Windows/System32/calc.exe", false},
      {"C:\\Windows\\System32\\cmd.exe", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // All cases share one test, so the language of the previous address has to go first.
    ResetLanguageSettings();
    UseLanguageFile(std::string("[general]\nTranslatorName=Jan Vertaler\nTranslatorURL=") + c.url + "\n");
    Opened::targets.clear();
    Run([&c](HWND dialog) {
      EXPECT_TRUE(HasVisibleStyle(dialog, IDC_ABOUT_TRANSLATION_LABEL));
      EXPECT_TRUE(HasVisibleStyle(dialog, IDC_ABOUT_TRANSLATOR));
      EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUT_TRANSLATOR)), L"Jan Vertaler");
      // Comparing with c.link checks both ways: a link must share the web address's font, and
      // plain text must not.
      EXPECT_EQ(FontOf(dialog, IDC_ABOUT_TRANSLATOR) == FontOf(dialog, IDC_ABOUT_WEB), c.link);
      EXPECT_EQ(TextColourOf(dialog, IDC_ABOUT_TRANSLATOR) == 0xC00000u, c.link);
      EXPECT_EQ(HandOver(dialog, IDC_ABOUT_TRANSLATOR), c.link);
      SendMessageW(dialog, WM_LBUTTONUP, 0, PointOver(dialog, IDC_ABOUT_TRANSLATOR));
      Click(dialog, IDOK);
    });
    if (c.link) {
      // The address is opened as written, upper-case scheme included.
      EXPECT_EQ(Opened::targets, std::vector<Text>{FromUtf8(c.url)});
    } else {
      EXPECT_TRUE(Opened::targets.empty());
    }
  }
}

// A key pressed on the control that has the focus, through the dialog manager.
void PressKey(HWND dialog, WPARAM key) {
  // IsDialogMessageW turns Tab into a focus change and Enter into the default button's command,
  // unless the focused control claims the key. Sending the key straight to the control would miss
  // that step.
  MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
  IsDialogMessageW(dialog, &message);
}

// Counts what reaches the default button.
class CountingAboutDialog : public AboutDialog {
 public:
  using AboutDialog::AboutDialog;
  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    // Counted before the base class acts on the message, and passed on unchanged so that OK still
    // closes the box.
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) ++oks;
    return AboutDialog::DialogProc(message, wparam, lparam);
  }
  int oks = 0;
};

TEST_F(AboutDialogTest, LinksAreReachedWithTabAndOpenedWithEnterOrSpace) {
  UseLanguageFile("[general]\nTranslatorName=Jan Vertaler\nTranslatorURL=https://vertaler.example/\n");
  CountingAboutDialog dialog(u"Ohmbrook 1.0 - battery monitor", u"https://ohmbrook.example/");
  ModalDialogDriver driver(owner_.Handle(), [&dialog](HWND window) {
    // With TRUE as the last argument the first one is a window handle. Starting from OK fixes the
    // tab order under test: web address, translator, then OK again.
    SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window, IDOK)), TRUE);
    PressKey(window, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_ABOUT_WEB));
    PressKey(window, VK_RETURN);
    PressKey(window, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_ABOUT_TRANSLATOR));
    PressKey(window, VK_SPACE);
    EXPECT_EQ(Opened::targets, (std::vector<Text>{u"https://ohmbrook.example/", u"https://vertaler.example/"}));
    EXPECT_EQ(dialog.oks, 0);  // Enter opened the link, not the default button
    PressKey(window, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDOK));
    Click(window, IDOK);
  });
  EXPECT_EQ(RunDialog(IDD_ABOUT, dialog, owner_.Handle()), IDOK);
  EXPECT_TRUE(driver.Drove());
}

TEST_F(AboutDialogTest, LanguageFileTranslatesTheControlsButNotTheCaption) {
  // The keys of the dialog section are control ids: 1 is IDOK and 1005 the translation label. The
  // caption entry is there to show that the title ignores it.
  UseLanguageFile(
      "[general]\nTranslatorName=Jan Vertaler\nTranslatorURL=https://vertaler.example/\n"
      "[dialog_112]\ncaption=About it\n1005=Translator:\n1=Close\n");
  Run([](HWND dialog) {
    PauseForScreenshot(dialog, "about");
    EXPECT_EQ(TextOf(dialog), L"Ohmbrook");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUT_TRANSLATION_LABEL)), L"Translator:");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), L"Close");
    Click(dialog, IDOK);
  });
}

}  // namespace
}  // namespace ohm::test
