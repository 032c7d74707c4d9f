// Menus and dialogs of Ohmbrook.exe under a language file.
#include <string>
#include <vector>

#include "../lang/lang_test_support.h"
#include "lang/menu_walk_win32.h"
#include "lang_resource_module.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Loads menus and dialogs from the program's resources, before and after a language file is put
// into the fake platform, and compares their texts, item counts and edge distances. Menus are
// flattened into key and text pairs, so that a whole tree compares with one equality. Dialogs are
// translated and laid out while WM_INITDIALOG runs, so a test sees them finished as soon as they
// are created. The language settings live outside the fixture, which therefore resets them before
// and after each test.
struct MenuEntry {
  std::int32_t key;
  std::u16string text;
  bool operator==(const MenuEntry&) const = default;
};

std::vector<MenuEntry> MenuTexts(HMENU menu) {
  std::vector<MenuEntry> entries;
  // The callback captures nothing; the vector reaches it through the void pointer, so the cast
  // inside must match the type of the address passed last.
  WalkMenuTexts(
      menu,
      [](const MenuItemText& item, void* out) {
        static_cast<std::vector<MenuEntry>*>(out)->push_back({item.Key, Text(item.Label) + Text(item.Tail)});
      },
      &entries);
  return entries;
}

std::vector<MenuEntry> LoadMenuTexts(WORD id) {
  HMENU menu = LoadTranslatedMenu(id);
  std::vector<MenuEntry> entries = MenuTexts(menu);
  // The entries own their strings, so the menu can go before they are returned.
  DestroyMenu(menu);
  return entries;
}

// A dialog made from the program's template, translated and laid out as
// the dialog framework does it.
INT_PTR CALLBACK FrameworkLikeProc(HWND dialog, UINT message, WPARAM, LPARAM param) {
  if (message != WM_INITDIALOG) return FALSE;
  TranslateDialog(dialog, static_cast<WORD>(param));
  ApplyRtlLayout(dialog, kRtlMirrorChildren | kRtlChildLayout);
  return TRUE;
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Distances of a control from the left and right edges of the dialog's client area, on screen.
struct Margins {
  LONG left;
  LONG right;
};

// Both margins are worked out in screen coordinates, which mirroring does not flip. With a client
// area 300 wide at screen x 100 to 400, a mirrored dialog maps its origin to 400, and 400 - 300
// gives the left edge 100 again. A button at 320 to 390 then has the margins 220 and 10.
Margins MarginsOf(HWND dialog, int control) {
  RECT client;
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  // Mirrored dialogs put their client origin on the right.
  const LONG client_left = (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) ? origin.x - client.right : origin.x;
  RECT rect;
  GetWindowRect(GetDlgItem(dialog, control), &rect);
  return {rect.left - client_left, client_left + client.right - rect.right};
}

class LangTranslate : public ProgramResources {
 protected:
  void SetUp() override {
    ProgramResources::SetUp();
    ResetLanguageSettings();
  }
  void TearDown() override { ResetLanguageSettings(); }
  void UseLanguageFile(const std::string& utf8) {
    // A second call replaces the file's text, which the loop over the rtl values relies on.
    platform_.files.files[kLanguageFile] = utf8;
    LoadLanguageFileFrom(kLanguageFile);
  }
  HWND CreateProgramDialog(WORD id) {
    // The id is passed twice: as the template to load and as the parameter by which
    // FrameworkLikeProc finds the translations.
    return CreateDialogParamW(module_, MAKEINTRESOURCEW(id), nullptr, FrameworkLikeProc, id);
  }

  FakePlatform platform_;
};

TEST_F(LangTranslate, PopupTitleAloneChanges) {
  const std::vector<MenuEntry> english = LoadMenuTexts(IDR_MAIN_MENU);
  // Fixes the count first, so that two empty walks cannot pass as equal below.
  ASSERT_EQ(english.size(), 34u);
  UseLanguageFile("[menu_102]\n70003=&Ansicht\n");
  std::vector<MenuEntry> expected = english;
  for (MenuEntry& e : expected) {
    if (e.key == 70003) e.text = u"&Ansicht";
  }
  EXPECT_EQ(LoadMenuTexts(IDR_MAIN_MENU), expected);

  HMENU menu = LoadTranslatedMenu(IDR_MAIN_MENU);
  HMENU view = GetSubMenu(menu, 2);
  ASSERT_NE(view, nullptr);  // the popup keeps its items
  EXPECT_EQ(GetMenuItemCount(view), 17);
  DestroyMenu(menu);
}

TEST_F(LangTranslate, CommandKeepsIdAndShortcut) {
  UseLanguageFile("[menu_102]\n40001=&Auswahl speichern\n40002=\n");
  HMENU menu = LoadTranslatedMenu(IDR_MAIN_MENU);
  wchar_t text[256];
  // Finding the item by its command shows that the id survived translation; a result of 0 would
  // mean there is no such item.
  ASSERT_GT(GetMenuStringW(menu, IDM_SAVE_SELECTED, text, 256, MF_BYCOMMAND), 0);
  // The file gives the label alone; the tab and the shortcut are kept from the program's own menu.
  EXPECT_STREQ(text, L"&Auswahl speichern\tCtrl+S");
  GetMenuStringW(menu, IDM_EXIT, text, 256, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"E&xit");  // empty value: no translation
  DestroyMenu(menu);

  menu = LoadTranslatedMenu(IDR_LIST_MENU);  // another menu's section
  GetMenuStringW(menu, IDM_SAVE_SELECTED, text, 256, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"&Save Selected Items\tCtrl+S");
  DestroyMenu(menu);
}

TEST_F(LangTranslate, DialogCaptionAndControls) {
  // The name dialog_109 is the beginning of dialog_1096 and repeats the key 1003, so "wrong" would
  // show up if section names were matched in part.
  UseLanguageFile("[dialog_1096]\ncaption=Spalten\n1003=Nach &oben\n1=Gut\n[dialog_109]\n1003=wrong\n");
  HWND dialog = CreateProgramDialog(IDD_COLUMN_SETTINGS);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), L"Spalten");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_COLUMNS_MOVE_UP)), L"Nach &oben");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), L"Gut");
  // Controls without a key in the section keep the template's text.
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_COLUMNS_MOVE_DOWN)), L"Move &Down");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDCANCEL)), L"Cancel");
  DestroyWindow(dialog);
}

TEST_F(LangTranslate, RightToLeftOnlyForOne) {
  HWND plain = CreateProgramDialog(IDD_COLUMN_SETTINGS);
  ASSERT_NE(plain, nullptr);
  const Margins ltr = MarginsOf(plain, IDOK);
  DestroyWindow(plain);
  // With equal margins a mirrored button would stay where it was, and the loop could not tell the
  // two cases apart.
  ASSERT_NE(ltr.left, ltr.right);

  const struct {
    const char* value;
    bool mirrored;
  } cases[] = {{"1", true}, {"2", false}};
  for (const auto& c : cases) {
    UseLanguageFile(std::string("[general]\nrtl=") + c.value + "\n");
    HWND dialog = CreateProgramDialog(IDD_COLUMN_SETTINGS);
    ASSERT_NE(dialog, nullptr);
    const Margins m = MarginsOf(dialog, IDOK);
    const bool dialog_rtl = (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    const bool child_rtl = (GetWindowLongW(GetDlgItem(dialog, IDOK), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    EXPECT_EQ(dialog_rtl, c.mirrored) << c.value;
    EXPECT_EQ(child_rtl, c.mirrored) << c.value;
    // Mirroring swaps the margins: 220 and 10 become 10 and 220.
    EXPECT_EQ(m.left, c.mirrored ? ltr.right : ltr.left) << c.value;
    EXPECT_EQ(m.right, c.mirrored ? ltr.left : ltr.right) << c.value;
    DestroyWindow(dialog);
  }
}

TEST_F(LangTranslate, NothingChangesWithoutLanguageFile) {
  // Loaded straight from the resources, past the translation, to serve as the reference.
  HMENU stored = LoadMenuW(module_, MAKEINTRESOURCEW(IDR_TRAY_MENU));
  const std::vector<MenuEntry> expected = MenuTexts(stored);
  DestroyMenu(stored);
  EXPECT_EQ(LoadMenuTexts(IDR_TRAY_MENU), expected);
  EXPECT_EQ(expected.front(), (MenuEntry{70001, u"TrayMenu"}));

  HWND dialog = CreateProgramDialog(IDD_PROPERTIES);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), L"Properties");
  EXPECT_EQ(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace ohm::test
