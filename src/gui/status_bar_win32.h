// The status bar of a main window: part 0 says what the page holds (and a
// message after it), part 1 is a web link reached with the keyboard. Every
// part carries its real text, so that SB_GETTEXT and screen readers read it;
// the bar paints itself where the system's drawing would not do: the link's
// colour and font always, and everything in dark mode.
#pragma once

#include <windows.h>

#include "core/colour_scheme.h"
#include "core/text.h"

namespace ohm {

// What painting the bar needs from the window, asked for at every paint.
struct StatusBarLook {
  const ColourScheme* Scheme = nullptr;
  HBRUSH Face = nullptr;  // the scheme's face colour
  HFONT LinkFont = nullptr;
  int Dpi = 96;
};
using StatusBarLookSource = StatusBarLook (*)(const void* owner);

class StatusBarControl {
 public:
  // One part reaching the right edge until SetParts. The look comes from
  // source(owner) whenever the bar paints.
  HWND Create(HWND parent, int id, StatusBarLookSource source, const void* owner);
  HWND Handle() const { return bar_; }
  // Two parts whose right edges are given at 96 DPI; part 1 is the link.
  void SetParts(const int (&edges)[2], int dpi);
  void SetLinkText(TextView text);
  // Part 0: the counts, and a message after them while one is set.
  void SetCounts(TextView counts);
  void SetMessage(TextView message);
  const Text& PartZeroText() const { return shown_; }
  // Dark unthemes the bar and paints it all in the scheme's colours.
  void SetDark(bool dark, COLORREF face);

 private:
  static LRESULT CALLBACK Procedure(HWND bar, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                    DWORD_PTR self);
  void Show();
  // The whole client into dc, as the bar looks now.
  void Paint(HDC dc) const;
  void PaintDark(HDC dc, const StatusBarLook& look, const RECT& client) const;
  void PaintLink(HDC dc, const StatusBarLook& look, RECT part) const;

  HWND bar_ = nullptr;
  bool dark_ = false;
  StatusBarLookSource look_source_ = nullptr;
  const void* look_owner_ = nullptr;
  Text counts_;
  Text message_;
  Text shown_;
  Text link_text_;
};

}  // namespace ohm
