#include "gui/theme_applier_win32.h"

#include <commctrl.h>

#include "gui/colour_mode_win32.h"
#include "gui/dark_menus_win32.h"
#include "gui/dialog_colours_win32.h"
#include "gui/header_colours_win32.h"

namespace ohm {

bool ThemeApplier::Apply(HWND window, std::int32_t dark_mode_option, std::span<const HWND> list_views) {
  const ColourEnvironment environment = ReadColourEnvironment();
  const bool had_colours = scheme_.SetsControlColours;
  const bool was_dark = Dark();
  scheme_ = SchemeFor(
      ChooseColourMode(DarkModeChoiceFrom(dark_mode_option), environment.AppsDark, environment.HighContrast),
      environment.Colours);
  const bool dark = Dark();
  SetProgramScheme(scheme_);
  // A light window that never was dark leaves the title bar alone.
  if (dark || title_bar_dark_) {
    SetDarkTitleBar(window, dark);
    title_bar_dark_ = dark;
  }
  face_brush_.Reset(CreateSolidBrush(scheme_.Face));
  if (scheme_.SetsControlColours || had_colours) {
    for (HWND view : list_views) {
      FollowSchemeInHeader(view);
      SetListViewColours(view, scheme_.Window, scheme_.Text);
    }
  }
  if (dark == was_dark) return false;
  ApplyDarkMenus(window, scheme_.Mode);
  // The dark styles give the scroll bars and headers their dark look.
  for (HWND view : list_views) {
    SetControlTheme(view, dark ? L"DarkMode_Explorer" : nullptr);
    SetControlTheme(reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0)),
                    dark ? L"DarkMode_ItemsView" : nullptr);
    ColourTooltip(reinterpret_cast<HWND>(SendMessageW(view, LVM_GETTOOLTIPS, 0, 0)), dark);
  }
  return true;
}

bool ThemeApplier::EraseBackground(HWND window, HDC dc) const {
  if (!Dark() || !face_brush_) return false;
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, face_brush_.Get());
  return true;
}

}  // namespace ohm
