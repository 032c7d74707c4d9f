// The main window's notification-area icon: there while the TrayIcon option
// is on, offered again when the shell made its notification area anew, and
// the way back to a window hidden to it.
#pragma once

#include <windows.h>

#include "app/tray_icon_win32.h"
#include "core/text.h"

namespace ohm {

class TrayController {
 public:
  // The window gets the icon's callbacks and the shell's TaskbarCreated; the
  // popup is the icon's menu.
  void Attach(HWND window, HMENU popup);
  // On: the icon with its image and tip. Off: no icon. A refused icon shows
  // the hidden window once it was made: never neither a window nor an icon.
  void Sync(bool on, bool window_made);
  // The image at the window's DPI; the caller keeps it alive.
  void SetImage(HICON image);
  // The battery summary; "Ohmbrook" while there is none.
  void SetTip(TextView summary);
  // WM_CLOSE: true when the option keeps the window; it is hidden when its
  // icon is there to bring it back.
  bool HideOnClose();
  void OnCallback(WPARAM wparam, LPARAM lparam);
  // True for TaskbarCreated, after which the icon is back if it can be.
  bool OnTaskbarCreated(UINT message);
  // The window shown again.
  void RestoreWindow();
  void Remove() { icon_.Remove(); }

  const TrayIcon& Icon() const { return icon_; }

 private:
  bool Show(bool window_made);

  HWND window_ = nullptr;
  TrayIcon icon_;
  bool on_ = false;
  HICON image_ = nullptr;
  Text tip_;
  UINT taskbar_created_ = 0;
};

}  // namespace ohm
