#include "gui/dark_menus_win32.h"

#include "gui/dark_menus.h"
#include "platform/win32/system_library_win32.h"

namespace ohm {

namespace {

using VersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
using AppModeFunction = int(WINAPI*)(int);  // BOOL on 1809, the mode after
using WindowFunction = BOOL(WINAPI*)(HWND, BOOL);
using RefreshFunction = void(WINAPI*)();

struct ThemeOrdinals {
  AppModeFunction AppMode = nullptr;
  WindowFunction ForWindow = nullptr;
  RefreshFunction Refresh = nullptr;
};

template <typename Function>
Function Ordinal(HMODULE module, WORD ordinal) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

// All three or none: the calls only work together.
const ThemeOrdinals& Ordinals() {
  static const ThemeOrdinals ordinals = [] {
    ThemeOrdinals found;
    HMODULE theme = LoadSystemLibrary(L"uxtheme.dll");
    if (!theme) return found;
    found.AppMode = Ordinal<AppModeFunction>(theme, 135);
    found.ForWindow = Ordinal<WindowFunction>(theme, 133);
    found.Refresh = Ordinal<RefreshFunction>(theme, 104);
    if (!found.AppMode || !found.ForWindow || !found.Refresh) found = ThemeOrdinals{};
    return found;
  }();
  return ordinals;
}

}  // namespace

std::uint32_t WindowsBuildNumber() {
  static const std::uint32_t build = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    VersionFunction version = nullptr;
    if (!ntdll || !FindRoutine(ntdll, "RtlGetVersion", version)) return 0u;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    return version(&info) == 0 ? static_cast<std::uint32_t>(info.dwBuildNumber) : 0u;
  }();
  return build;
}

bool ApplyDarkMenus(HWND window, ColourMode mode) {
  const DarkMenuRequest request = DarkMenusFor(WindowsBuildNumber(), mode);
  if (request.Call == DarkMenuCall::None) return false;
  const ThemeOrdinals& calls = Ordinals();
  if (!calls.AppMode) return false;
  calls.AppMode(request.Argument);
  calls.ForWindow(window, request.Dark ? TRUE : FALSE);
  calls.Refresh();
  return true;
}

}  // namespace ohm
