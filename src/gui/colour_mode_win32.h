// What Windows says about colours: the apps' light or dark mode, high
// contrast and the system colours; and the dark title bar.
#pragma once

#include <windows.h>

#include "core/colour_scheme.h"

namespace ohm {

struct ColourEnvironment {
  bool AppsDark = false;      // AppsUseLightTheme is 0
  bool HighContrast = false;  // SPI_GETHIGHCONTRAST's HCF_HIGHCONTRASTON
  SystemColours Colours;
};

ColourEnvironment ReadColourEnvironment();
// The app mode alone, from the user's Personalize key; light when it is missing.
bool WindowsAppsUseDark();

// Asks the window manager for a dark or a light title bar. False where the
// system has no such attribute (before Windows 10 1809), which changes nothing.
bool SetDarkTitleBar(HWND window, bool dark);

// SetWindowTheme, from uxtheme.dll when present: a control's visual style by
// name ("DarkMode_Explorer"), or its usual one with null.
void SetControlTheme(HWND control, const wchar_t* name);

// Test seams: what ReadColourEnvironment returns, and DwmSetWindowAttribute.
using ColourEnvironmentHook = bool (*)(ColourEnvironment& environment);
void SetColourEnvironmentHook(ColourEnvironmentHook hook);
using WindowAttributeHook = HRESULT (*)(HWND window, DWORD attribute, const void* value, DWORD size);
void SetWindowAttributeHook(WindowAttributeHook hook);

// The immersive dark-mode attribute: 20 since Windows 10 2004, 19 before.
inline constexpr DWORD kDarkModeAttribute = 20;
inline constexpr DWORD kDarkModeAttributeBefore2004 = 19;

}  // namespace ohm
