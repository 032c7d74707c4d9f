// Keeps chosen controls of a resizable dialog at a fixed distance from its
// right edge or its bottom-right corner, and paints the size grip there.
#pragma once

#include <windows.h>

#include <array>

namespace ohm {

// How a control follows the growth of the dialog's client since Init.
enum class Anchor {
  Corner,  // keeps its distance to the bottom-right corner and its size
  Right,   // keeps its distance to the right edge, its top and its size
  Width,   // keeps its left edge and its distance to the right edge: it widens
};

struct AnchoredControl {
  int Id;
  Anchor How;
};

class AnchorLayout {
 public:
  static constexpr int kMaxControls = 128;

  // Remembers the client rectangle and every child's rectangle in it.
  void Init(HWND dialog);
  void Register(HWND control);
  // Defers placing the control as its anchor says; an unregistered control stays.
  void Place(HDWP& deferral, int control_id, Anchor how);
  // Defers moving the control by the growth of the client since Init; its size stays.
  void Move(HDWP& deferral, int control_id) { Place(deferral, control_id, Anchor::Corner); }
  // Paints the grip in the client's bottom-right corner (between BeginPaint and EndPaint).
  void PaintGrip();
  // For WM_SIZE: places the controls and has the old grip erased.
  template <int N>
  void OnSize(const AnchoredControl (&controls)[N]) {
    HDWP deferral = BeginDeferWindowPos(N);
    for (const AnchoredControl& control : controls) Place(deferral, control.Id, control.How);
    if (deferral) EndDeferWindowPos(deferral);
    InvalidateRect(dialog_, &grip_, TRUE);
  }
  int Count() const { return count_; }
  // For a WM_DPICHANGED the dialog answers itself: every registered control
  // takes the font (when given) and its place and size scaled from one DPI to
  // the other, the remembered rectangles with them; then the dialog takes the
  // suggested rectangle and its WM_SIZE places the anchored controls anew.
  void Rescale(int from_dpi, int to_dpi, HFONT font, const RECT& suggested);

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
