#include "app/tray_controller_win32.h"

#include "app/tray_retry.h"
#include "platform/platform.h"

namespace ohm {

namespace {

MessageFilterFunction message_filter_hook = nullptr;

// Run elevated, the window hears nothing from a shell of lower integrity
// unless it lets the message through (Windows 7 on).
void AllowMessage(HWND window, UINT message) {
  static const auto filter = [] {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<MessageFilterFunction>(
                        reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilterEx")))
                  : nullptr;
  }();
  const MessageFilterFunction call = message_filter_hook ? message_filter_hook : filter;
  if (call && message != 0) call(window, message, MSGFLT_ALLOW, nullptr);
}

}  // namespace

void SetMessageFilterHook(MessageFilterFunction hook) { message_filter_hook = hook; }

void TrayController::Attach(HWND window, HMENU popup) {
  window_ = window;
  started_ = SystemClock().TickCount();
  icon_.Attach(window, 0, kTrayCallbackMessage, popup);
  // Sent to every top-level window when the shell makes its notification area anew.
  taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
  AllowMessage(window, taskbar_created_);
}

void TrayController::Sync(bool on, bool window_made) {
  on_ = on;
  if (on) {
    Show(window_made);
    return;
  }
  StopRetry();
  icon_.Remove();
}

bool TrayController::Show(bool window_made) {
  if (icon_.SetIcon(image_)) {
    icon_.SetTip(tip_.empty() ? TextView(u"Ohmbrook") : TextView(tip_));
    StopRetry();
    return true;
  }
  if (!retry_pending_ && TrayRetryAllowed(started_, SystemClock().TickCount())) {
    retry_pending_ = SetTimer(window_, kTrayRetryTimer, kTrayRetryIntervalMs, nullptr) != 0;
  }
  // Never neither a window nor an icon: a refused icon shows the hidden window.
  if (window_made && !IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNA);
  return false;
}

void TrayController::StopRetry() {
  if (!retry_pending_) return;
  KillTimer(window_, kTrayRetryTimer);
  retry_pending_ = false;
}

void TrayController::SetImage(HICON image) {
  image_ = image;
  if (on_ && icon_.Added()) icon_.SetIcon(image);
}

void TrayController::SetTip(TextView summary) {
  tip_ = Text(summary);
  if (on_) icon_.SetTip(tip_.empty() ? TextView(u"Ohmbrook") : TextView(tip_));
}

bool TrayController::HideOnClose() {
  if (!on_ || !icon_.Added()) return false;
  ShowWindow(window_, SW_HIDE);
  return true;
}

void TrayController::OnCallback(WPARAM wparam, LPARAM lparam) {
  // A double click, or Enter on the icon, brings the window back.
  const UINT event = TrayEvent(lparam);
  if (event == WM_LBUTTONDBLCLK || event == NIN_KEYSELECT) RestoreWindow();
  icon_.OnTrayMessage(wparam, lparam);
}

bool TrayController::OnTaskbarCreated(UINT message) {
  if (taskbar_created_ == 0 || message != taskbar_created_) return false;
  icon_.Forget();
  if (on_) Show(true);
  return true;
}

bool TrayController::OnTimer(UINT_PTR id) {
  if (id != kTrayRetryTimer) return false;
  // A tick queued before the retry ended changes nothing.
  if (!retry_pending_) return true;
  if (!on_ || icon_.Added()) {
    StopRetry();
  } else if (!Show(true) && !TrayRetryAllowed(started_, SystemClock().TickCount())) {
    StopRetry();
  }
  return true;
}

void TrayController::RestoreWindow() {
  ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(window_);
}

}  // namespace ohm
