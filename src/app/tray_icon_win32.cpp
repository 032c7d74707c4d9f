#include "app/tray_icon_win32.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "gui/popup_menu_win32.h"

namespace ohm {

namespace {
NotifyIconFunction notify_icon = nullptr;

bool NotifyIcon(DWORD message, NOTIFYICONDATAW& data) {
  return (notify_icon ? notify_icon(message, &data) : Shell_NotifyIconW(message, &data)) != FALSE;
}

// The tooltip of the first layout: 63 characters and the terminator.
constexpr std::size_t kTipChars = 63;
}  // namespace

void SetNotifyIconHook(NotifyIconFunction hook) { notify_icon = hook; }

void TrayIcon::Attach(HWND owner, UINT icon_id, UINT callback_message, HMENU popup) {
  owner_ = owner;
  icon_id_ = icon_id;
  callback_message_ = callback_message;
  popup_ = popup;
}

NOTIFYICONDATAW TrayIcon::Request(UINT flags) const {
  NOTIFYICONDATAW data{};
  // The whole layout: version 4 and the standard tooltip under it need it.
  data.cbSize = sizeof(data);
  data.hWnd = owner_;
  data.uID = icon_id_;
  data.uFlags = flags;
  return data;
}

bool TrayIcon::SetIcon(HICON icon) {
  if (added_) {
    NOTIFYICONDATAW data = Request(NIF_ICON);
    data.hIcon = icon;
    return NotifyIcon(NIM_MODIFY, data);
  }
  NOTIFYICONDATAW data = Request(NIF_MESSAGE | NIF_ICON);
  data.uCallbackMessage = callback_message_;
  data.hIcon = icon;
  added_ = NotifyIcon(NIM_ADD, data);
  // TaskbarCreated comes also while the shell still shows our icon (a taskbar
  // that only changed, not restarted): an add refused then is a change.
  if (!added_) added_ = NotifyIcon(NIM_MODIFY, data);
  if (!added_) return false;
  // Every add needs the version again; an older shell keeps its own.
  NOTIFYICONDATAW version = Request(0);
  version.uVersion = NOTIFYICON_VERSION_4;
  version4_ = NotifyIcon(NIM_SETVERSION, version);
  return true;
}

bool TrayIcon::SetTip(TextView text) {
  if (!added_) return false;
  // Version 4 hides the standard tooltip unless asked for.
  NOTIFYICONDATAW data = Request(NIF_TIP | (version4_ ? NIF_SHOWTIP : 0));
  const std::size_t count = std::min(text.size(), kTipChars);
  std::copy_n(text.data(), count, reinterpret_cast<char16_t*>(data.szTip));
  return NotifyIcon(NIM_MODIFY, data);
}

bool TrayIcon::ShowBalloon(TextView title, TextView text, DWORD kind) {
  if (!added_) return false;
  NOTIFYICONDATAW data = Request(NIF_INFO);
  data.dwInfoFlags = kind | NIIF_RESPECT_QUIET_TIME;
  std::copy_n(title.data(), std::min(title.size(), std::size(data.szInfoTitle) - 1),
              reinterpret_cast<char16_t*>(data.szInfoTitle));
  std::copy_n(text.data(), std::min(text.size(), std::size(data.szInfo) - 1), reinterpret_cast<char16_t*>(data.szInfo));
  return NotifyIcon(NIM_MODIFY, data);
}

void TrayIcon::Remove() {
  if (!added_) return;
  NOTIFYICONDATAW data = Request(0);
  NotifyIcon(NIM_DELETE, data);
  // Refused or not, there is nothing more to remove.
  added_ = false;
}

void TrayIcon::OnTrayMessage(WPARAM wparam, LPARAM lparam) {
  const UINT event = TrayEvent(lparam);
  if (version4_) {
    // The shell sends the context menu on the button's release and for the
    // keyboard, at the icon's anchor.
    if (event == WM_CONTEXTMENU) ShowMenu({GET_X_LPARAM(wparam), GET_Y_LPARAM(wparam)});
    return;
  }
  if (event == WM_CONTEXTMENU || event == WM_RBUTTONDOWN) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ShowMenu(cursor);
  }
}

void TrayIcon::ShowMenu(POINT at) {
  if (!popup_) return;
  // Foreground first and a message after it, or the menu stays open when
  // the user clicks elsewhere.
  SetForegroundWindow(owner_);
  TrackPopup(popup_, TPM_RIGHTBUTTON | TPM_BOTTOMALIGN | TPM_LEFTALIGN, at, owner_);
  PostMessageW(owner_, WM_NULL, 0, 0);
}

}  // namespace ohm
