/*
 * Prepares the process: registers the common control classes and silences system error boxes.
 * InitCommonControlsEx is looked up at run time, with InitCommonControls as the fallback; that one
 * returns nothing, so loaded stays TRUE.
 */
#include "app/startup_win32.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/win32/system_library_win32.h"

namespace ohm {

bool LoadCommonControls() {
  BOOL loaded = TRUE;
  HMODULE comctl = LoadSystemLibrary(L"comctl32.dll");
  BOOL(WINAPI * init)(const INITCOMMONCONTROLSEX*) = nullptr;
  if (comctl && FindRoutine(comctl, "InitCommonControlsEx", init)) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = 8;
    controls.dwICC = 0x000000FF;
    loaded = init(&controls);
  } else {
    InitCommonControls();
  }
  // Only after the call, since init points into this library.
  if (comctl) FreeLibrary(comctl);
  if (!loaded) {
    MessageBoxW(nullptr, L"Error: Cannot load the common control classes.", L"Error", MB_ICONWARNING);
    return false;
  }
  return true;
}

void SetQuietErrorMode() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); }

}  // namespace ohm
