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
  // Adds the icon when it is not in the notification area, else changes it;
  // an add the shell refuses becomes a change of the icon it may still show.
  // False when the shell refused both; the icon then counts as not added.
  bool SetIcon(HICON icon);
  // At most 63 characters; nothing before the icon is added.
  bool SetTip(TextView text);
  // A notification from the icon, which Windows 10 and 11 show as a toast; a
  // new one takes the place of the one before. kind is NIIF_INFO,
  // NIIF_WARNING or NIIF_ERROR; quiet hours and full-screen apps hold it back.
  // The title is cut at 63 characters, the text at 255.
  bool ShowBalloon(TextView title, TextView text, DWORD kind);
  void Remove();
  // The notification area was made anew and may have lost our icon.
  void Forget() { added_ = false; }
  bool Added() const { return added_; }
  // Whether the shell took version 4: keyboard users reach the menu, and the
  // callback carries the event in the low word and the anchor in wParam.
  bool Version4() const { return version4_; }

  // The callback message's parameters, as the shell sends them.
  void OnTrayMessage(WPARAM wparam, LPARAM lparam);
  // Opens the menu at the point (screen coordinates).
  virtual void ShowMenu(POINT at);

 private:
  NOTIFYICONDATAW Request(UINT flags) const;

  HWND owner_ = nullptr;
  UINT icon_id_ = 0;
  UINT callback_message_ = kTrayCallbackMessage;
  bool added_ = false;
  bool version4_ = false;
  HMENU popup_ = nullptr;
};

// The event of a callback: the mouse message, or NIN_KEYSELECT and the like.
inline UINT TrayEvent(LPARAM lparam) { return LOWORD(lparam); }

// Every request to the shell goes through here, so that tests can see them.
using NotifyIconFunction = BOOL(WINAPI*)(DWORD message, NOTIFYICONDATAW* data);
void SetNotifyIconHook(NotifyIconFunction hook);

}  // namespace ohm
