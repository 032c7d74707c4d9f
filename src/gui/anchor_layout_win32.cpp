/*
 * Moves or widens dialog controls by comparing the present client size with the one recorded at
 * the start. Init must run first, while the dialog still has its original size, because Place
 * computes from those stored rectangles and not from the current positions, so repeated resizing
 * adds up no error. PaintGrip leaves its rectangle in grip_ for OnSize to invalidate.
 */
#include "gui/anchor_layout_win32.h"

namespace ohm {

void AnchorLayout::Init(HWND dialog) {
  dialog_ = dialog;
  GetClientRect(dialog, &initial_client_);
  count_ = 0;
  HWND child = GetWindow(dialog, GW_CHILD);
  if (child) child = GetWindow(child, GW_HWNDFIRST);
  for (; child; child = GetWindow(child, GW_HWNDNEXT)) Register(child);
}

void AnchorLayout::Register(HWND control) {
  if (count_ >= kMaxControls) return;
  Entry& entry = controls_[static_cast<std::size_t>(count_)];
  GetWindowRect(control, &entry.Rect);
  MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&entry.Rect), 2);
  entry.Control = control;
  ++count_;
}

void AnchorLayout::Place(HDWP& deferral, int control_id, Anchor how) {
  HWND control = GetDlgItem(dialog_, control_id);
  if (!control || !deferral) return;
  for (int i = 0; i < count_; ++i) {
    const Entry& entry = controls_[static_cast<std::size_t>(i)];
    if (entry.Control != control) continue;
    RECT client{};
    GetClientRect(dialog_, &client);
    const int dx = client.right - initial_client_.right;
    // With a client grown from 400x300 to 500x340, dx is 100 and dy 40: Corner shifts by both,
    // Right by dx alone, and Width adds 100 to the width.
    const int dy = how == Anchor::Corner ? client.bottom - initial_client_.bottom : 0;
    const int x = entry.Rect.left + (how == Anchor::Width ? 0 : dx);
    const int width = entry.Rect.right - entry.Rect.left + (how == Anchor::Width ? dx : 0);
    // A failed call returns null, which makes later Place calls do nothing.
    deferral = DeferWindowPos(deferral, control, nullptr, x, entry.Rect.top + dy, width,
                              entry.Rect.bottom - entry.Rect.top, SWP_NOZORDER | SWP_NOCOPYBITS);
    return;
  }
}

void AnchorLayout::PaintGrip() {
  RECT client{};
  GetClientRect(dialog_, &client);
  grip_ = client;
  grip_.left = client.right - GetSystemMetrics(SM_CXHSCROLL);
  grip_.top = client.bottom - GetSystemMetrics(SM_CYVSCROLL);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(dialog_, &paint);
  DrawFrameControl(dc, &grip_, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  EndPaint(dialog_, &paint);
}

}  // namespace ohm
