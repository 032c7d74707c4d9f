#include "gui/dark_menus.h"

namespace ohm {

DarkMenuRequest DarkMenusFor(std::uint32_t windows_build, ColourMode mode) {
  DarkMenuRequest request;
  if (windows_build < kDarkMenusBuild) return request;
  request.Call = windows_build < kPreferredAppModeBuild ? DarkMenuCall::AllowDarkModeForApp
                                                        : DarkMenuCall::SetPreferredAppMode;
  request.Dark = mode == ColourMode::Dark;
  if (request.Dark) request.Argument = request.Call == DarkMenuCall::SetPreferredAppMode ? 2 : 1;
  return request;
}

}  // namespace ohm
