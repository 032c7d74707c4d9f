// Dialogs in the system's message font, whatever face their templates name,
// and the program's own templates as the font rewrite reads them.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "gui/about_dialog_win32.h"
#include "gui/crash_dialog_win32.h"
#include "gui/dialog_base_win32.h"
#include "gui/dialog_template.h"
#include "gui/dpi_win32.h"
#include "lang/translate_win32.h"
#include "modal_dialog_driver.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// A message font no template names, 11 points at every DPI.
void ReportArial(LOGFONTW& font, int dpi) {
  lstrcpyW(font.lfFaceName, L"Arial");
  // A negative height asks for a character height rather than a cell height. At 96 DPI this gives
  // -15, and 15 * 72 / 96 = 11.25, which rounds to 11 points.
  font.lfHeight = -MulDiv(15, dpi, 96);
  font.lfWeight = FW_NORMAL;
}

class MessageFontTest : public testing::Test {
 protected:
  void SetUp() override { SetMessageFontHook(&ReportArial); }
  // Takes the hook out again so that tests run later in the same process do not get Arial.
  void TearDown() override { SetMessageFontHook(nullptr); }

  // The control's font as the dialog manager or the dialog made it.
  static LOGFONTW FontOf(HWND dialog, int id) {
    LOGFONTW font{};
    // The HFONT belongs to the dialog or control, so its description is copied out while the
    // window still exists. If no font comes back, the zeroed LOGFONTW stays and its empty face
    // name fails the comparison with Arial.
    GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, id, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font;
  }
  static void ExpectMessageFont(const LOGFONTW& font, int dpi) {
    EXPECT_STREQ(font.lfFaceName, L"Arial");
    // Points to pixels: at 96 DPI, 11 * 96 / 72 = 14.67 rounds to 15, the height the hook reports
    // there.
    EXPECT_EQ(font.lfHeight, -MulDiv(11, dpi, 72));
  }

  OwnerWindow owner_;
};

BOOL CALLBACK CollectDialog(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
  // A resource name is either a small integer in the pointer's low word or a real string. String
  // names are skipped, and returning TRUE keeps the enumeration going.
  if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(ids)->push_back(LOWORD(name));
  return TRUE;
}

TEST(DialogTemplatesTest, EveryTemplateOfTheProgramReadsWithItsFontAndItems) {
  std::vector<WORD> ids;
  EnumResourceNamesW(ResourceModule(), RT_DIALOG, CollectDialog, reinterpret_cast<LONG_PTR>(&ids));
  // Without a minimum count, an enumeration that found nothing would skip the loop and pass.
  ASSERT_GE(ids.size(), 5u);
  for (WORD id : ids) {
    HRSRC found = FindResourceW(ResourceModule(), MAKEINTRESOURCEW(id), RT_DIALOG);
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(ResourceModule(), found)));
    const auto facts = ReadDialogTemplate({bytes, SizeofResource(ResourceModule(), found)});
    // Has to be an ASSERT, since the next lines dereference the result.
    ASSERT_TRUE(facts) << id;
    EXPECT_EQ(facts->Face, u"MS Shell Dlg 2") << id;
    EXPECT_GT(facts->Items, 0) << id;
  }
}

// Every dialog of the framework, modeless and modal, comes in the message font.
TEST_F(MessageFontTest, FrameworkDialogsUseTheMessageFontAtTheirDpi) {
  const int dpi = WindowDpi(owner_.Handle());
  struct Case {
    WORD Template;
    int Control;
  };
  const Case cases[] = {{IDD_ADVANCED_OPTIONS, IDC_ADV_AUTO_REFRESH}, {IDD_COLUMN_SETTINGS, IDC_COLUMNS_HINT},
                        {IDD_PROPERTIES, IDOK}, {IDD_ABOUT, IDOK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Template);
    DialogBase modeless(c.Template);
    modeless.CreateModeless(owner_.Handle());
    ASSERT_NE(modeless.Window(), nullptr);
    ExpectMessageFont(FontOf(modeless.Window(), c.Control), dpi);
    DestroyWindow(modeless.Window());

    DialogBase modal(c.Template);
    LOGFONTW seen{};
    // The driver must exist before RunDialog, which does not return until the dialog ends. Its
    // callback reads the font while the dialog is alive, then ends it with IDCANCEL, the value
    // RunDialog hands back.
    ModalDialogDriver driver(owner_.Handle(), [&](HWND dialog) {
      seen = FontOf(dialog, c.Control);
      EndDialog(dialog, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(c.Template, modal, owner_.Handle()), IDCANCEL);
    EXPECT_TRUE(driver.Drove());
    ExpectMessageFont(seen, dpi);
  }
}

TEST_F(MessageFontTest, TheCrashReportUsesTheMessageFont) {
  CrashState state;
  LOGFONTW seen{};
  // Set up first for the same reason: ShowCrashReport blocks until the callback ends the dialog.
  ModalDialogDriver driver(owner_.Handle(), [&](HWND dialog) {
    seen = FontOf(dialog, IDC_CRASH_ADVICE);
    PauseForScreenshot(dialog, "crash-report-font");
    EndDialog(dialog, IDOK);
  });
  EXPECT_EQ(ShowCrashReport(owner_.Handle(), state), IDOK);
  ExpectMessageFont(seen, WindowDpi(owner_.Handle()));
}

TEST_F(MessageFontTest, TheAboutLinkIsTheMessageFaceUnderlined) {
  AboutDialog about(u"Ohmbrook", u"https://ohmbrook.example/");
  LOGFONTW link{}, text{};
  ModalDialogDriver driver(owner_.Handle(), [&](HWND dialog) {
    link = FontOf(dialog, IDC_ABOUT_WEB);
    text = FontOf(dialog, IDC_ABOUT_TEXT);
    EndDialog(dialog, IDOK);
  });
  EXPECT_EQ(RunDialog(IDD_ABOUT, about, owner_.Handle()), IDOK);
  ExpectMessageFont(text, WindowDpi(owner_.Handle()));
  EXPECT_STREQ(link.lfFaceName, L"Arial");
  // Comparing with the plain text control shows that only the underline sets the link's font
  // apart, not its size.
  EXPECT_EQ(link.lfHeight, text.lfHeight);
  EXPECT_TRUE(link.lfUnderline);
  EXPECT_FALSE(text.lfUnderline);
}

}  // namespace
}  // namespace ohm::test
