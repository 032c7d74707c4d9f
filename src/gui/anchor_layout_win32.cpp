/*
 * Moves or widens a dialog's child controls as its client area grows. Init records the client size
 * and the children's rectangles, and Place later works out each position from those records plus
 * the growth since then. Because the start is always the recorded state, repeated resizing adds up
 * no error. Rescale converts the records to a new DPI, so that later placing goes on in the new
 * pixels. Init must come first.
 */
#include "gui/anchor_layout_win32.h"

namespace ohm {

namespace {

// MulDiv rounds to the nearest pixel and uses a 64-bit product. From 96 to 144 DPI, 100 becomes
// 150.
RECT Scaled(const RECT& r, int from_dpi, int to_dpi) {
  return {MulDiv(r.left, to_dpi, from_dpi), MulDiv(r.top, to_dpi, from_dpi), MulDiv(r.right, to_dpi, from_dpi),
          MulDiv(r.bottom, to_dpi, from_dpi)};
}

bool IsComboBox(HWND control) {
  wchar_t name[16] = {};
  return GetClassNameW(control, name, 16) > 0 && lstrcmpiW(name, L"ComboBox") == 0;
}

// The control's rectangle in the dialog's client; a drop-down list's height is
// its list's, as SetWindowPos takes it, not the closed box's.
RECT ChildRect(HWND dialog, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // From screen to client coordinates; both corners are converted together as two points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  RECT dropped{};
  if (IsComboBox(control) && SendMessageW(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
    r.bottom = r.top + (dropped.bottom - dropped.top);
  return r;
}

}  // namespace

void AnchorLayout::Init(HWND dialog) {
  dialog_ = dialog;
  // A client rectangle starts at 0,0, so its right and bottom are the width and height that Place
  // compares with.
  GetClientRect(dialog, &initial_client_);
  count_ = 0;
  HWND child = GetWindow(dialog, GW_CHILD);
  if (child) child = GetWindow(child, GW_HWNDFIRST);
  for (; child; child = GetWindow(child, GW_HWNDNEXT)) Register(child);
}

void AnchorLayout::Register(HWND control) {
  // Controls beyond the table's size are not recorded, and Place then leaves them where they are.
  if (count_ >= kMaxControls) return;
  Entry& entry = controls_[static_cast<std::size_t>(count_)];
  entry.Rect = ChildRect(dialog_, control);
  entry.Control = control;
  ++count_;
}

void AnchorLayout::Place(HDWP& deferral, int control_id, Anchor how) {
  HWND control = GetDlgItem(dialog_, control_id);
  // The deferral is null once a DeferWindowPos has failed; the remaining calls then do nothing.
  if (!control || !deferral) return;
  for (int i = 0; i < count_; ++i) {
    const Entry& entry = controls_[static_cast<std::size_t>(i)];
    if (entry.Control != control) continue;
    RECT client{};
    GetClientRect(dialog_, &client);
    // If the client was 400 wide and is now 450, dx is 50: Width adds it to the control's width,
    // the other two add it to the left edge. Only Corner uses dy.
    const int dx = client.right - initial_client_.right;
    const int dy = how == Anchor::Corner ? client.bottom - initial_client_.bottom : 0;
    const int x = entry.Rect.left + (how == Anchor::Width ? 0 : dx);
    const int width = entry.Rect.right - entry.Rect.left + (how == Anchor::Width ? dx : 0);
    // The call may return a different handle, so the caller's own is replaced through the
    // reference.
    deferral = DeferWindowPos(deferral, control, nullptr, x, entry.Rect.top + dy, width,
                              entry.Rect.bottom - entry.Rect.top, SWP_NOZORDER | SWP_NOCOPYBITS);
    return;
  }
}

void AnchorLayout::Rescale(int from_dpi, int to_dpi, HFONT font, const RECT& suggested) {
  if (from_dpi <= 0 || to_dpi <= 0 || !dialog_) return;
  initial_client_ = Scaled(initial_client_, from_dpi, to_dpi);
  for (int i = 0; i < count_; ++i) {
    Entry& entry = controls_[static_cast<std::size_t>(i)];
    // Read before the font is sent, since a combo box may change its height on WM_SETFONT. It is
    // kept apart from entry.Rect because the control may have been moved since Init: the record
    // and the present place are scaled separately.
    const RECT now = ChildRect(dialog_, entry.Control);
    entry.Rect = Scaled(entry.Rect, from_dpi, to_dpi);
    if (font) SendMessageW(entry.Control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const RECT to = Scaled(now, from_dpi, to_dpi);
    SetWindowPos(entry.Control, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The dialog is resized last, when the records are already scaled. The WM_SIZE this causes would
  // otherwise mix sizes of two DPIs.
  SetWindowPos(dialog_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // One redraw at the end covers the font changes, which were sent without repainting.
  RedrawWindow(dialog_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void AnchorLayout::PaintGrip() {
  RECT client{};
  GetClientRect(dialog_, &client);
  // grip_ outlives the painting: OnSize invalidates this rectangle to erase the grip from its old
  // corner.
  grip_ = client;
  grip_.left = client.right - GetSystemMetrics(SM_CXHSCROLL);
  grip_.top = client.bottom - GetSystemMetrics(SM_CYVSCROLL);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(dialog_, &paint);
  DrawFrameControl(dc, &grip_, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  EndPaint(dialog_, &paint);
}

}  // namespace ohm
