#include "app/tray_icon_win32.h"

#include <shellapi.h>

#include <algorithm>

namespace ohm {

namespace {
NotifyIconFunction notify_icon = nullptr;

BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW& data) {
  return notify_icon ? notify_icon(message, &data) : Shell_NotifyIconW(message, &data);
}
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
  // The first layout: every shell version takes it.
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = owner_;
  data.uID = icon_id_;
  data.uFlags = flags;
  return data;
}

void TrayIcon::SetIcon(HICON icon) {
  if (added_) {
    NOTIFYICONDATAW data = Request(NIF_ICON);
    data.hIcon = icon;
    NotifyIcon(NIM_MODIFY, data);
    return;
  }
  NOTIFYICONDATAW data = Request(NIF_MESSAGE | NIF_ICON);
  data.uCallbackMessage = callback_message_;
  data.hIcon = icon;
  NotifyIcon(NIM_ADD, data);
  // The shell's answer is not looked at: a later change fails quietly.
  added_ = true;
}

void TrayIcon::SetTip(TextView text) {
  if (!added_) return;
  NOTIFYICONDATAW data = Request(NIF_TIP);
  const std::size_t count = std::min<std::size_t>(text.size(), 63);
  std::copy_n(text.data(), count, reinterpret_cast<char16_t*>(data.szTip));
  NotifyIcon(NIM_MODIFY, data);
}

void TrayIcon::Remove() {
  if (!added_) return;
  NOTIFYICONDATAW data = Request(0);
  NotifyIcon(NIM_DELETE, data);
  added_ = false;
}

void TrayIcon::OnTrayMessage(UINT mouse_message) {
  if (mouse_message == WM_CONTEXTMENU || mouse_message == WM_RBUTTONDOWN) ShowMenu();
}

void TrayIcon::ShowMenu() {
  if (!popup_) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  SetForegroundWindow(owner_);
  TrackPopupMenu(popup_, TPM_BOTTOMALIGN | TPM_LEFTALIGN, cursor.x, cursor.y, 0, owner_, nullptr);
}

}  // namespace ohm
