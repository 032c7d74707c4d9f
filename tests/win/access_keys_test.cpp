// Access keys and labels of every menu and dialog the program carries, and of
// the main window's menu as it stands once the window has added to it.
#include "access_key_rules.h"
#include "lang_resource_module.h"
#include "main_window_fixture.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// A named CALLBACK: a lambda would not be stdcall on i686.
BOOL CALLBACK AddResourceId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
  if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(param)->push_back(LOWORD(name));
  return TRUE;
}

std::vector<WORD> ResourceIdsOf(HMODULE module, LPCWSTR type) {
  std::vector<WORD> ids;
  EnumResourceNamesW(module, type, AddResourceId, reinterpret_cast<LONG_PTR>(&ids));
  return ids;
}

std::string Joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

using AccessKeys = ProgramResources;

TEST_F(AccessKeys, EveryMenuHasOneKeyPerItem) {
  const std::vector<WORD> ids = ResourceIdsOf(module_, RT_MENU);
  ASSERT_GE(ids.size(), 3u);
  std::vector<std::string> faults;
  for (WORD id : ids) {
    HMENU menu = LoadMenuW(module_, MAKEINTRESOURCEW(id));
    ASSERT_NE(menu, nullptr) << id;
    // The other menus are holders of the one popup that the program opens.
    HMENU shown = id == IDR_MAIN_MENU ? menu : GetSubMenu(menu, 0);
    AddMenuFaults(shown, "menu " + std::to_string(id), faults);
    DestroyMenu(menu);
  }
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST_F(AccessKeys, EveryDialogHasKeysAndLabels) {
  const std::vector<WORD> ids = ResourceIdsOf(module_, RT_DIALOG);
  ASSERT_GE(ids.size(), 5u);
  std::vector<std::string> faults;
  for (WORD id : ids) {
    HWND dialog = CreateDialogParamW(module_, MAKEINTRESOURCEW(id), nullptr, QuietDialog, 0);
    ASSERT_NE(dialog, nullptr) << id;
    AddDialogFaults(dialog, "dialog " + std::to_string(id), faults);
    DestroyWindow(dialog);
  }
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The rules find what they are for: a clash, a missing key, an unlabelled box.
TEST_F(AccessKeys, TheRulesFindEachFault) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"Scroll &Down\tCtrl+D");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, 2, L"&Dark Mode");
  AppendMenuW(menu, MF_STRING, 3, L"Show in mAh");
  AppendMenuW(menu, MF_STRING, 4, L"Fish && &Chips");
  std::vector<std::string> faults;
  AddMenuFaults(menu, "m", faults);
  DestroyMenu(menu);
  EXPECT_EQ(Joined(faults), "m: \"&Dark Mode\" has the key of \"Scroll &Down\"\nm: \"Show in mAh\" has no access key\n");

  HWND dialog = CreateWindowExW(0, L"#32770", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  auto add = [&](const wchar_t* kind, const wchar_t* text, DWORD style, int id) {
    CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 10, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  };
  add(L"Button", L"&Add lines to a file:", BS_AUTOCHECKBOX, 10);
  add(L"Edit", L"", ES_AUTOHSCROLL, 11);  // named by nothing: a check box does not count
  add(L"Static", L"Seconds", SS_LEFT, 12);
  add(L"Edit", L"", ES_NUMBER, 13);  // named, but no key reaches it
  add(L"Static", L"Value", SS_LEFT, 14);
  add(L"Edit", L"", ES_READONLY, 15);  // a read-only value: its name is enough
  add(L"Button", L"&Apply", BS_PUSHBUTTON, 16);
  add(L"Button", L"OK", BS_DEFPUSHBUTTON, IDOK);
  add(L"Button", L"...", BS_PUSHBUTTON, 17);
  faults.clear();
  AddDialogFaults(dialog, "d", faults);
  DestroyWindow(dialog);
  EXPECT_EQ(Joined(faults),
            "d: control 11 has no label before it\nd: the label \"Seconds\" has no access key\n"
            "d: \"&Apply\" has the key of \"&Add lines to a file:\"\n");
}

// The window adds the Dark Mode submenu to Options at run time.
TEST_F(MainWindowTest, MainMenuAsShownHasOneKeyPerItem) {
  Open();
  std::vector<std::string> faults;
  AddMenuFaults(window_->MainMenu(), "main menu", faults);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

}  // namespace
}  // namespace ohm::test
