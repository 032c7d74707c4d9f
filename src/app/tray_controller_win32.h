// The main window's notification-area icon: there while the TrayIcon option
// is on, offered again when the shell refused it at logon or made its
// notification area anew, and the way back to a window hidden to it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "app/tray_icon_win32.h"
#include "core/text.h"

namespace ohm {

inline constexpr UINT_PTR kTrayRetryTimer = 4;

class TrayController {
 public:
  // The window gets the icon's callbacks, the retry timer and the shell's
  // TaskbarCreated; the popup is the icon's menu.
  void Attach(HWND window, HMENU popup);
  // On: the icon with its image and tip. Off: no icon. A refused icon shows
  // the hidden window once it was made: never neither a window nor an icon.
  void Sync(bool on, bool window_made);
  // The image at the window's DPI; the caller keeps it alive.
  void SetImage(HICON image);
  // The battery summary; "Ohmbrook" while there is none.
  void SetTip(TextView summary);
  // An alert from the icon; nothing while there is no icon.
  bool ShowBalloon(TextView title, TextView text, DWORD kind) { return on_ && icon_.ShowBalloon(title, text, kind); }
  // WM_CLOSE: true when the window was hidden to its icon. Without an icon
  // the window closes as any other.
  bool HideOnClose();
  void OnCallback(WPARAM wparam, LPARAM lparam);
  // True for TaskbarCreated, after which the icon is back if it can be.
  bool OnTaskbarCreated(UINT message);
  // WM_TIMER: true for the retry's timer, whose tick offers the icon again.
  bool OnTimer(UINT_PTR id);
  // The window shown as it was when hidden (a maximised one stays so), in front.
  void RestoreWindow();
  void Remove() { icon_.Remove(); }

  const TrayIcon& Icon() const { return icon_; }
  bool RetryPending() const { return retry_pending_; }

 private:
  bool Show(bool window_made);
  void StopRetry();

  HWND window_ = nullptr;
  TrayIcon icon_;
  bool on_ = false;
  HICON image_ = nullptr;
  Text tip_;
  UINT taskbar_created_ = 0;
  std::uint32_t started_ = 0;
  bool retry_pending_ = false;
};

// ChangeWindowMessageFilterEx, so that tests can see what is let through.
using MessageFilterFunction = BOOL(WINAPI*)(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT status);
void SetMessageFilterHook(MessageFilterFunction hook);

}  // namespace ohm
