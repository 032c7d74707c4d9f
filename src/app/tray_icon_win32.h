// The program's icon in the notification area, with its tooltip and menu.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "core/text.h"

namespace ohm {

inline constexpr UINT kTrayCallbackMessage = WM_USER + 30;

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;

  // The window that gets the callbacks and the menu's commands, and the menu.
  void Attach(HWND owner, UINT icon_id, UINT callback_message, HMENU popup);
  // Adds the icon the first time, then changes it.
  void SetIcon(HICON icon);
  // At most 63 characters; nothing before the icon is added.
  void SetTip(TextView text);
  void Remove();
  bool Added() const { return added_; }

  // A right button press or the context-menu key opens the menu.
  virtual void OnTrayMessage(UINT mouse_message);
  virtual void ShowMenu();

 private:
  NOTIFYICONDATAW Request(UINT flags) const;

  HWND owner_ = nullptr;
  UINT icon_id_ = 0;
  UINT callback_message_ = kTrayCallbackMessage;
  bool added_ = false;
  HMENU popup_ = nullptr;
};

// Every request to the shell goes through here, so that tests can see them.
using NotifyIconFunction = BOOL(WINAPI*)(DWORD message, NOTIFYICONDATAW* data);
void SetNotifyIconHook(NotifyIconFunction hook);

}  // namespace ohm
