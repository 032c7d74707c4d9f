// The status bar of a main window: part 0 says what the page holds (and a
// message after it), part 1 is a web link drawn by its owner and reached with
// the keyboard. In dark mode part 0 is drawn by its owner too.
#pragma once

#include <windows.h>

#include "core/colour_scheme.h"
#include "core/text.h"

namespace ohm {

// What drawing the owner-drawn parts needs from the window.
struct StatusBarLook {
  const ColourScheme* Scheme = nullptr;
  HBRUSH Face = nullptr;  // the scheme's face colour
  HFONT LinkFont = nullptr;
  int Dpi = 96;
};

class StatusBarControl {
 public:
  // One part reaching the right edge until SetParts.
  HWND Create(HWND parent, int id);
  HWND Handle() const { return bar_; }
  // Two parts whose right edges are given at 96 DPI; part 1 is the link.
  void SetParts(const int (&edges)[2], int dpi);
  void SetLinkText(TextView text) { link_text_ = Text(text); }
  // Part 0: the counts, and a message after them while one is set.
  void SetCounts(TextView counts);
  void SetMessage(TextView message);
  const Text& PartZeroText() const { return shown_; }
  // Dark unthemes the bar (a themed one ignores its colour) and draws part 0 itself.
  void SetDark(bool dark, COLORREF face);
  // WM_DRAWITEM from the bar.
  void Draw(const DRAWITEMSTRUCT* item, const StatusBarLook& look) const;

 private:
  void Show();

  HWND bar_ = nullptr;
  bool dark_ = false;
  Text counts_;
  Text message_;
  Text shown_;
  Text link_text_;
};

}  // namespace ohm
