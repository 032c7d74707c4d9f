/*
 * Gathers the user's colour settings from the registry and the system, and applies dark title bars
 * and control themes through functions looked up at run time. Each looked-up function is kept in a
 * static local, so a failed lookup is remembered as well and the feature simply stays off. The two
 * hooks let a caller alter the settings that are read or take over the window attribute call.
 */
#include "gui/colour_mode_win32.h"

#include "platform/win32/system_library_win32.h"

namespace ohm {

namespace {

ColourEnvironmentHook g_environment_hook = nullptr;
WindowAttributeHook g_attribute_hook = nullptr;

using SetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// dwmapi.dll is loaded when first needed: a clean Windows has it, but the
// program links nothing beyond the oldest systems' DLLs.
SetWindowAttributeFunction DwmSetWindowAttributeFunction() {
  static const auto function = [] {
    SetWindowAttributeFunction found{};
    HMODULE dwm = LoadSystemLibrary(L"dwmapi.dll");
    if (dwm) FindRoutine(dwm, "DwmSetWindowAttribute", found);
    return found;
  }();
  return function;
}

HRESULT SetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) {
  // An installed hook replaces the system call entirely, so dwmapi.dll is not even loaded from
  // here.
  if (g_attribute_hook) return g_attribute_hook(window, attribute, value, size);
  SetWindowAttributeFunction function = DwmSetWindowAttributeFunction();
  // E_NOTIMPL is a failure code, so SetDarkTitleBar reports false when the function was not found.
  return function ? function(window, attribute, value, size) : E_NOTIMPL;
}

}  // namespace

void SetColourEnvironmentHook(ColourEnvironmentHook hook) { g_environment_hook = hook; }
void SetWindowAttributeHook(WindowAttributeHook hook) { g_attribute_hook = hook; }

bool WindowsAppsUseDark() {
  // Only a DWORD value that is read successfully and equals 0 means dark; a missing value or one
  // of another type counts as light.
  DWORD light = 1;
  DWORD size = sizeof(light);
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  return status == ERROR_SUCCESS && light == 0;
}

ColourEnvironment ReadColourEnvironment() {
  ColourEnvironment environment;
  environment.AppsDark = WindowsAppsUseDark();
  HIGHCONTRASTW contrast{};
  // Windows expects the structure's size to be filled in before the call; if the call fails, high
  // contrast counts as off.
  contrast.cbSize = sizeof(contrast);
  environment.HighContrast = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
                             (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  SystemColours& c = environment.Colours;
  c.Window = GetSysColor(COLOR_WINDOW);
  c.WindowText = GetSysColor(COLOR_WINDOWTEXT);
  c.Highlight = GetSysColor(COLOR_HIGHLIGHT);
  c.HighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  c.ButtonFace = GetSysColor(COLOR_BTNFACE);
  c.ButtonText = GetSysColor(COLOR_BTNTEXT);
  c.HotLight = GetSysColor(COLOR_HOTLIGHT);
  // Runs last, so that what the hook writes wins over the values read from the system.
  if (g_environment_hook) g_environment_hook(environment);
  return environment;
}

void SetControlTheme(HWND control, const wchar_t* name) {
  using SetThemeFunction = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  static const auto function = [] {
    SetThemeFunction found{};
    HMODULE theme = LoadSystemLibrary(L"uxtheme.dll");
    if (theme) FindRoutine(theme, "SetWindowTheme", found);
    return found;
  }();
  // An empty name turns visual styles off, which needs both names empty.
  if (function && control) function(control, name, name && !*name ? L"" : nullptr);
}

bool SetDarkTitleBar(HWND window, bool dark) {
  const BOOL value = dark ? TRUE : FALSE;
  // The newer number is tried first; a system that rejects 20 gets a second attempt with 19.
  if (SUCCEEDED(SetWindowAttribute(window, kDarkModeAttribute, &value, sizeof(value)))) return true;
  return SUCCEEDED(SetWindowAttribute(window, kDarkModeAttributeBefore2004, &value, sizeof(value)));
}

}  // namespace ohm
