// The main window as the keyboard and a screen reader meet it: the status
// bar's texts, the focus on each stop, Find again, Enter and F5.
#include "main_window_fixture.h"
#include "modal_dialog_driver.h"

#include "app/display_texts.h"
#include "core/format.h"
#include "itemlist/find_dialog_win32.h"
#include "lang/translate_win32.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// The helpers here use window_ and hwnd_, so a test calls Open before any of them.
class MainWindowKeysTest : public MainWindowTest {
 protected:
  // The key as the message loop hands it on: Find's dialog, the accelerators, then the dialog keys.
  void Key(WPARAM key, bool shift = false) {
    HACCEL accelerators = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
    BYTE keys[256] = {};
    // All 256 states are read first, because SetKeyboardState writes the whole table back and the
    // other keys must stay as they were.
    GetKeyboardState(keys);
    const BYTE before = keys[VK_SHIFT];
    // The high bit, 0x80, means held down. Shift+F3 and Shift+Tab are told from the plain keys by
    // this state, since the message itself carries no Shift.
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
    // The accelerators go first, so F3 or F5 becomes a command before the dialog keys see it; a
    // key that neither takes is dispatched to the focused window.
    if (!TranslateAcceleratorW(hwnd_, accelerators, &message) && !IsDialogMessageW(hwnd_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    keys[VK_SHIFT] = before;
    SetKeyboardState(keys);
    Pump();
  }
  int SelectedRow(HWND view) {
    // Starting from -1 searches from the first row; the result is the topmost selected row, or -1
    // when none is.
    return static_cast<int>(SendMessageW(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  bool PartIsOwnerDrawn(int part) {
    // The low word of the answer is the text's length and the high word its drawing type.
    return (HIWORD(SendMessageW(window_->StatusBar(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0)) &
            SBT_OWNERDRAW) != 0;
  }
  void CloseFind() {
    // Destroying needs a live dialog, forgetting does not. The F3 test relies on FindDialogHandle
    // being null after this.
    if (FindDialogHandle()) DestroyWindow(FindDialogHandle());
    ForgetFindDialog();
  }
};

TEST_F(MainWindowKeysTest, EveryStatusPartCarriesItsTextInLightAndDark) {
  Open(u"/nosaveload");
  // The status text also counts selected rows, so the selection is cleared to get the plain count.
  Command(IDM_DESELECT_ALL, 1);
  for (WORD mode : {IDM_DARK_MODE_LIGHT, IDM_DARK_MODE_DARK}) {
    SCOPED_TRACE(mode);
    Command(mode);
    EXPECT_EQ(StatusText(0), u"22 item(s)");
    EXPECT_EQ(StatusText(1), CreditText());
    // An owner-drawn part hands back a program-defined value in place of a string, so a screen
    // reader would find no text there.
    EXPECT_FALSE(PartIsOwnerDrawn(0));
    EXPECT_FALSE(PartIsOwnerDrawn(1));
  }
  Command(IDM_SELECT_ALL, 1);
  EXPECT_EQ(StatusText(0), u"22 item(s), 22 Selected");
}

TEST_F(MainWindowKeysTest, ADarkStatusBarPaintsItsFaceAndItsText) {
  Open(u"/nosaveload");
  Command(IDM_DARK_MODE_DARK);
  HWND bar = window_->StatusBar();
  RECT client{};
  GetClientRect(bar, &client);
  HDC screen = GetDC(bar);
  HDC memory = CreateCompatibleDC(screen);
  // Made from the screen's DC: a new memory DC holds a one-pixel monochrome bitmap, and a bitmap
  // compatible with that would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // A colour no paint gives, so that a paint that leaves pixels alone shows.
  HBRUSH marker = CreateSolidBrush(RGB(0x12, 0xF3, 0x45));
  FillRect(memory, &client, marker);
  SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  RECT part{};
  SendMessageW(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
  const COLORREF face = window_->Scheme().Face;
  // Eight pixels in from the right edge of part 0, at mid height, lies past the text and shows
  // bare face.
  EXPECT_EQ(GetPixel(memory, part.right - 8, (part.top + part.bottom) / 2), face);
  EXPECT_EQ(GetPixel(memory, 1, 1), face);
  // Part 0's text is drawn in the light text colour: some pixel of it is.
  int light = 0;
  // Light means above 0xA0 in all three channels. The marker has red 0x12 and blue 0x45, so pixels
  // left unpainted are not counted.
  for (int x = part.left; x < part.left + 60; ++x) {
    for (int y = part.top; y < part.bottom; ++y) {
      const COLORREF c = GetPixel(memory, x, y);
      if (GetRValue(c) > 0xA0 && GetGValue(c) > 0xA0 && GetBValue(c) > 0xA0) ++light;
    }
  }
  EXPECT_GT(light, 5);
  // The bitmap must leave the DC before it can be deleted.
  SelectObject(memory, previous);
  DeleteObject(marker);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(bar, screen);
}

TEST_F(MainWindowKeysTest, TabGoesListToLinkToToolbarAndBackWithAHotButtonThatEnterPresses) {
  Open(u"/nosaveload");
  SetFocus(window_->InfoView());
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), window_->StatusBar());
  Key(VK_TAB);
  ASSERT_EQ(GetFocus(), window_->Toolbar());
  HWND toolbar = window_->Toolbar();
  // The toolbar answers with a button index, or -1 for none; TB_GETBUTTON turns the index into a
  // command.
  const auto hot = static_cast<int>(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0));
  ASSERT_GE(hot, 0);
  TBBUTTON button{};
  SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(hot), reinterpret_cast<LPARAM>(&button));
  EXPECT_EQ(button.idCommand, IDM_SHOW_INFO);  // the first button; separators are passed over
  Key(VK_RIGHT);
  SendMessageW(toolbar, TB_GETBUTTON, SendMessageW(toolbar, TB_GETHOTITEM, 0, 0), reinterpret_cast<LPARAM>(&button));
  EXPECT_EQ(button.idCommand, IDM_SHOW_LOG);
  Key(VK_RETURN);
  EXPECT_EQ(state_->Options.DisplayMode, 2);
  SetFocus(toolbar);
  Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), window_->StatusBar());
  EXPECT_EQ(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0), -1);  // no hot button without the focus
  Key(VK_TAB, true);
  // Enter on the Log button switched pages, so the way back ends on the log's list and not on the
  // one the test began with.
  EXPECT_EQ(GetFocus(), window_->LogView());
}

TEST_F(MainWindowKeysTest, CtrlFWithFindOpenFocusesItsText) {
  Open(u"/nosaveload");
  Command(IDM_FIND, 1);
  HWND find = FindDialogHandle();
  ASSERT_NE(find, nullptr);
  SetActiveWindow(hwnd_);
  Pump();  // the main window's own focus on activation first
  ASSERT_EQ(GetFocus(), window_->InfoView());
  Command(IDM_FIND, 1);
  EXPECT_EQ(FindDialogHandle(), find);
  EXPECT_EQ(GetFocus(), GetDlgItem(find, 0x480 /* edt1 */));
  CloseFind();
}

TEST_F(MainWindowKeysTest, F3AndShiftF3SearchAgainDownAndUp) {
  Open(u"/nosaveload");
  HWND view = window_->InfoView();
  SetFocus(view);
  // No search yet: F3 asks for one.
  Key(VK_F3);
  HWND find = FindDialogHandle();
  ASSERT_NE(find, nullptr);
  SetDlgItemTextW(find, 0x480 /* edt1 */, L"Battery");
  SendMessageW(find, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // Find Next
  // Closed before F3, so the repeated search must work from the remembered text.
  CloseFind();
  SetFocus(view);
  const int first = SelectedRow(view);
  ASSERT_GE(first, 0);
  Key(VK_F3);
  const int second = SelectedRow(view);
  EXPECT_GT(second, first);
  EXPECT_NE(RowText(view, second).find(u"Battery"), Text::npos);
  EXPECT_EQ(FindDialogHandle(), nullptr);  // searched without the dialog
  Key(VK_F3, true);
  EXPECT_EQ(SelectedRow(view), first);
  // Searching moves the selection; the rows found earlier do not stay selected.
  EXPECT_EQ(state_->Info.SelectedCount(), 1);
}

TEST_F(MainWindowKeysTest, EnterOnAFocusedRowOpensItsPropertiesAndOnTheLinkOpensTheLink) {
  const Text& opened = CaptureShellOpens();
  Open(u"/nosaveload");
  Command(IDM_DESELECT_ALL);
  state_->Info.SetRowState(3, lv::kSelected | lv::kFocused, lv::kSelected | lv::kFocused);
  SetFocus(window_->InfoView());
  {
    // Set up before the key, because a modal dialog keeps Key from returning until something
    // closes it.
    ModalDialogDriver driver(hwnd_, [](HWND dialog) { Click(dialog, IDOK); });
    Key(VK_RETURN);
    EXPECT_TRUE(driver.Drove());
  }
  EXPECT_TRUE(opened.empty());
  SetFocus(window_->StatusBar());
  // Nothing should open here; the driver would close a properties dialog that did, and Drove would
  // tell of it.
  ModalDialogDriver driver(hwnd_, [](HWND dialog) { Click(dialog, IDCANCEL); });
  Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(driver.Drove());
  // rfind from position 0 can match at the start alone, so this tests how the address begins.
  EXPECT_EQ(opened.rfind(u"https://", 0), 0u);
}

TEST_F(MainWindowKeysTest, F5WorksOnEveryPageAndOnTheLogAddsAReadingNow) {
  Open(u"/nosaveload");
  for (WORD page : {IDM_SHOW_INFO, IDM_SHOW_LOG, IDM_SHOW_HEALTH}) {
    Command(page);
    EXPECT_TRUE(MenuEnabled(IDM_REFRESH)) << page;
    EXPECT_TRUE(ToolbarEnabled(IDM_REFRESH)) << page;
  }
  Command(IDM_SHOW_LOG);
  const int rows = Rows(window_->LogView());
  // The start-up event logged two batteries; the third shows that F5 reads the devices anew.
  devices_.Add(u"BAT2", 1000, 2000);
  SetFocus(window_->LogView());
  Key(VK_F5);
  EXPECT_EQ(Rows(window_->LogView()), rows + 3);  // a line for each battery there is now
  EXPECT_EQ(StatusText(), Format(u"%d item(s)", rows + 3));
}

}  // namespace
}  // namespace ohm::test
