// Drives a modal dialog from inside its own message loop: a thread timer
// waits for the dialog owned by the test's window, hands it to the test's
// steps and makes sure it ends, so that no test hangs on a dialog.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace ohm::test {

// Set while a dialog is kept on screen for a capture: the watchdog waits.
inline bool g_screenshot_pause = false;

// Posted to the owner: the first message that the dialog's loop takes, once
// the dialog is made and before it shows.
inline constexpr UINT kDriveDialogMessage = WM_APP + 0x3D;
LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// A plain top-level window to own the dialogs; unseen, so that it goes without
// a wait for the display.
class OwnerWindow {
 public:
  OwnerWindow() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = OwnerWindowProcedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"OhmbrookTestOwner";
    RegisterClassW(&window_class);  // fails harmlessly once registered
    window_ = CreateWindowExW(0, L"OhmbrookTestOwner", L"Owner", WS_OVERLAPPEDWINDOW, 100, 100, 700, 500, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OwnerWindow() { DestroyWindow(window_); }
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;
  HWND Handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// While it lives, the first dialog that `owner` gets is given to `steps`,
// which should end it; the steps may find it shown or not yet shown. A dialog
// still open 3 seconds later is cancelled and the test fails; so is one left
// open by a failed ASSERT in the steps.
class ModalDialogDriver {
 public:
  ModalDialogDriver(HWND owner, std::function<void(HWND dialog)> steps) : owner_(owner), steps_(std::move(steps)) {
    current_ = this;
    // Taken by the dialog's loop before it first goes idle: the steps run before
    // the dialog shows, and a dialog never shown ends without a wait for the display.
    PostMessageW(owner, kDriveDialogMessage, 0, 0);
    // The watchdog, and the driver for owners of other classes.
    timer_ = SetTimer(nullptr, 0, 50, &ModalDialogDriver::Tick);
  }
  ~ModalDialogDriver() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  ModalDialogDriver(const ModalDialogDriver&) = delete;
  ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

  bool Drove() const { return dialog_ != nullptr; }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalDialogDriver* self = current_;
    if (!self || g_screenshot_pause) return;
    if (self->dialog_) {  // watching a dialog that the steps were given
      if (!IsWindow(self->dialog_)) return;
      if (GetTickCount() - self->driven_at_ < 3000) return;
      ADD_FAILURE() << "the dialog was left open";
      EndDialog(self->dialog_, IDCANCEL);
      return;
    }
    self->found_ = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(self));
    if (!self->found_) return;
    self->dialog_ = self->found_;
    self->driven_at_ = GetTickCount();
    self->steps_(self->dialog_);
    if (testing::Test::HasFatalFailure() && IsWindow(self->dialog_)) EndDialog(self->dialog_, IDCANCEL);
  }

 private:
  static BOOL CALLBACK FindOwned(HWND window, LPARAM param) {
    auto* self = reinterpret_cast<ModalDialogDriver*>(param);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32770") == 0 && GetWindow(window, GW_OWNER) == self->owner_) {
      self->found_ = window;
      return FALSE;
    }
    return TRUE;
  }

  static inline ModalDialogDriver* current_ = nullptr;
  HWND owner_;
  std::function<void(HWND)> steps_;
  UINT_PTR timer_ = 0;
  HWND found_ = nullptr;
  HWND dialog_ = nullptr;
  DWORD driven_at_ = 0;
};

inline LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kDriveDialogMessage) {
    ModalDialogDriver::Tick(nullptr, 0, 0, 0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// What a click on the button sends to its dialog.
inline void Click(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A click on a check box: its check flips, then the dialog hears of it.
inline void ClickCheckBox(HWND dialog, int id) {
  const bool checked = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
  CheckDlgButton(dialog, id, checked ? BST_UNCHECKED : BST_CHECKED);
  Click(dialog, id);
}

inline bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

inline RECT ClientRectOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// With OHM_SCREENSHOT_PAUSE_MS set, prints where the dialog is and keeps it
// on screen, painted, for that long, so that the screen can be captured.
inline void PauseForScreenshot(HWND dialog, const char* name) {
  const char* pause = std::getenv("OHM_SCREENSHOT_PAUSE_MS");
  if (!pause) return;
  ShowWindow(dialog, SW_SHOW);
  RECT frame{};
  GetWindowRect(dialog, &frame);
  std::printf("SCREENSHOT %s %ldx%ld+%ld+%ld\n", name, frame.right - frame.left, frame.bottom - frame.top,
              frame.left, frame.top);
  std::fflush(stdout);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  g_screenshot_pause = true;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < static_cast<DWORD>(std::atoi(pause))) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
  g_screenshot_pause = false;
}

}  // namespace ohm::test
