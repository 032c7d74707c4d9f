#include "app/startup_win32.h"

#include <windows.h>
#include <commctrl.h>

namespace ohm {

bool LoadCommonControls() {
  BOOL loaded = TRUE;
  HMODULE comctl = LoadLibraryW(L"comctl32.dll");
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  auto init = comctl ? reinterpret_cast<InitFunction>(
                           reinterpret_cast<void*>(GetProcAddress(comctl, "InitCommonControlsEx")))
                     : nullptr;
  if (init) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = 8;
    controls.dwICC = 0x000000FF;
    loaded = init(&controls);
  } else {
    InitCommonControls();
  }
  if (comctl) FreeLibrary(comctl);
  if (!loaded) {
    MessageBoxW(nullptr, L"Error: Cannot load the common control classes.", L"Error", MB_ICONWARNING);
    return false;
  }
  return true;
}

void SetQuietErrorMode() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); }

}  // namespace ohm
