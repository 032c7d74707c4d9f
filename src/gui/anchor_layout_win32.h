// Keeps chosen controls of a resizable dialog at a fixed distance from its
// bottom-right corner, and paints the size grip there.
#pragma once

#include <windows.h>

#include <array>

namespace ohm {

class AnchorLayout {
 public:
  static constexpr int kMaxControls = 128;

  // Remembers the client rectangle and every child's rectangle in it.
  void Init(HWND dialog);
  void Register(HWND control);
  // Defers moving the control by the growth of the client since Init; its size stays.
  void Move(HDWP& deferral, int control_id);
  // Paints the grip in the client's bottom-right corner (between BeginPaint and EndPaint).
  void PaintGrip();
  // For WM_SIZE: moves the controls and has the old grip erased.
  template <int N>
  void OnSize(const int (&control_ids)[N]) {
    HDWP deferral = BeginDeferWindowPos(N);
    for (int id : control_ids) Move(deferral, id);
    if (deferral) EndDeferWindowPos(deferral);
    InvalidateRect(dialog_, &grip_, TRUE);
  }
  int Count() const { return count_; }

 private:
  struct Entry {
    HWND Control = nullptr;
    RECT Rect{};
  };
  RECT grip_{};
  HWND dialog_ = nullptr;
  std::array<Entry, kMaxControls> controls_{};
  RECT initial_client_{};
  int count_ = 0;
};

}  // namespace ohm
