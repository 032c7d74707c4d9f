/*
 * Runs the dialog framework against real windows made from the advanced options template. One
 * group of tests drives a modal dialog by messages it sends to itself and counts the exchange and
 * update calls that result. The others check how long a dialog object stays in the handle map,
 * what a template id without a resource gives, and how anchored controls follow a resized modeless
 * dialog.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "gui/anchor_layout_win32.h"
#include "gui/dialog_base_win32.h"
#include "gui/handle_map.h"
#include "res/resource_ids.h"

namespace ohm {
namespace {

// Counts what the framework calls, and ends itself with the posted key or button.
class CountingDialog : public ExchangeDialog {
 public:
  CountingDialog() : ExchangeDialog(IDD_ADVANCED_OPTIONS) {}
  INT_PTR OnInitDialog() override {
    ExchangeDialog::OnInitDialog();
    // Posted, not sent: the modal loop fetches it after initialisation has returned, so the
    // updates counted by then are those of the start alone.
    PostMessageW(Window(), WM_APP, 0, 0);
    return 0;
  }
  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_APP) {
      updates_at_start = updates;
      SetDlgItemTextW(Window(), IDC_ADV_LOG_TIME, L"5");  // EN_CHANGE
      // Sending the notification does not toggle the check box; the dialog only sees the command.
      SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(IDC_ADV_AUTO_LOG, BN_CLICKED), 0);
      SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(finish_with, BN_CLICKED), 0);
      return TRUE;
    }
    return ExchangeDialog::DialogProc(message, wparam, lparam);
  }
  // Nothing is moved between controls and fields; a nonzero argument counts as a write, zero as a
  // read.
  void DataExchange(int to_controls) override { (to_controls ? writes : reads)++; }
  void UpdateControls() override { ++updates; }

  WORD finish_with = IDOK;
  int writes = 0, reads = 0, updates = 0, updates_at_start = 0;
};

TEST(DialogFrameworkTest, OkExchangesBeforeEndingAndCancelDoesNot) {
  for (WORD button : {WORD(IDOK), WORD(IDCANCEL)}) {
    CountingDialog dialog;
    dialog.finish_with = button;
    const bool ok = dialog.DoModal(nullptr);
    EXPECT_EQ(ok, button == IDOK);
    EXPECT_EQ(dialog.writes, 1);
    EXPECT_EQ(dialog.reads, button == IDOK ? 1 : 0);
    // One update at start, then one for the edit, the check box and the closing button.
    EXPECT_EQ(dialog.updates_at_start, 1);
    EXPECT_EQ(dialog.updates, 4);
    EXPECT_EQ(LastDialogTemplate(), IDD_ADVANCED_OPTIONS);
  }
}

TEST(DialogFrameworkTest, ObjectLeavesTheMapWhenDestroyed) {
  HWND window = nullptr;
  {
    CountingDialog dialog;
    dialog.finish_with = IDCANCEL;
    dialog.DoModal(nullptr);
    // Window() still gives the handle after the modal loop has ended, and the map entry lasts as
    // long as the object, not the window.
    window = dialog.Window();
    EXPECT_EQ(DialogMap().Find(window), &dialog);
  }
  EXPECT_EQ(DialogMap().Find(window), nullptr);
}

TEST(DialogFrameworkTest, MissingTemplateCountsAsCancel) {
  DialogBase dialog(4242);
  // The failed creation comes back as -1, which DoModal must not take for a nonzero "OK".
  EXPECT_EQ(RunDialog(4242, dialog, nullptr), -1);
  EXPECT_FALSE(dialog.DoModal(nullptr));
}

// A modeless dialog whose two buttons keep their distance to the corner.
class AnchoredDialog : public DialogBase {
 public:
  AnchoredDialog() : DialogBase(IDD_ADVANCED_OPTIONS) {}
  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_INITDIALOG) layout.Init(Window());
    // A WM_SIZE that arrives while the layout's count is still zero is ignored.
    if (message == WM_SIZE && layout.Count() > 0) layout.OnSize({{IDOK, Anchor::Corner}, {IDCANCEL, Anchor::Corner}});
    return 0;
  }
  AnchorLayout layout;
};

RECT ClientRectOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The two corners are mapped as two points into the parent's client area, so positions compare
  // without regard to where the dialog is on screen.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(DialogFrameworkTest, AnchoredControlsMoveWithTheCornerAndKeepTheirSize) {
  AnchoredDialog dialog;
  dialog.CreateModeless(nullptr);
  HWND window = dialog.Window();
  ASSERT_NE(window, nullptr);
  const RECT ok_before = ClientRectOf(GetDlgItem(window, IDOK));
  const RECT other_before = ClientRectOf(GetDlgItem(window, IDC_ADV_LOG_SUSPEND));
  RECT frame{};
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;

  // The frame's borders keep their thickness, so 40 by 25 more outside is 40 by 25 more client
  // area. WM_SIZE is handled before the call returns.
  SetWindowPos(window, nullptr, 0, 0, width + 40, height + 25, SWP_NOMOVE | SWP_NOZORDER);
  RECT ok_after = ClientRectOf(GetDlgItem(window, IDOK));
  EXPECT_EQ(ok_after.left - ok_before.left, 40);
  EXPECT_EQ(ok_after.top - ok_before.top, 25);
  EXPECT_EQ(ok_after.right - ok_after.left, ok_before.right - ok_before.left);
  EXPECT_EQ(ok_after.bottom - ok_after.top, ok_before.bottom - ok_before.top);
  const RECT other_after = ClientRectOf(GetDlgItem(window, IDC_ADV_LOG_SUSPEND));
  EXPECT_EQ(other_after.left, other_before.left);  // not anchored: stays
  EXPECT_EQ(other_after.top, other_before.top);

  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  ok_after = ClientRectOf(GetDlgItem(window, IDOK));
  EXPECT_EQ(ok_after.left, ok_before.left);
  EXPECT_EQ(ok_after.top, ok_before.top);
  DestroyWindow(window);
}

}  // namespace
}  // namespace ohm
