#include "app/tray_controller_win32.h"

namespace ohm {

void TrayController::Attach(HWND window, HMENU popup) {
  window_ = window;
  icon_.Attach(window, 0, kTrayCallbackMessage, popup);
  // Sent to every top-level window when the shell makes its notification area anew.
  taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
}

void TrayController::Sync(bool on, bool window_made) {
  on_ = on;
  if (on) {
    Show(window_made);
    return;
  }
  icon_.Remove();
}

bool TrayController::Show(bool window_made) {
  if (icon_.SetIcon(image_)) {
    icon_.SetTip(tip_.empty() ? TextView(u"Ohmbrook") : TextView(tip_));
    return true;
  }
  // Never neither a window nor an icon: a refused icon shows the hidden window.
  if (window_made && !IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNORMAL);
  return false;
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
  if (!on_) return false;
  // Without its icon a hidden window could not be brought back: it stays.
  if (icon_.Added()) ShowWindow(window_, SW_HIDE);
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
  // The shell restarted without our icon.
  icon_.Forget();
  if (on_) Show(true);
  return true;
}

void TrayController::RestoreWindow() { ShowWindow(window_, SW_SHOWNORMAL); }

}  // namespace ohm
