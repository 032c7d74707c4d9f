#include "settings/machine_defaults_win32.h"

#include <windows.h>

namespace ohm {

void ReadMachineDefaults(AppOptions& defaults) {
  wchar_t path[kPathChars] = {};
  DWORD size = sizeof path;
  // A 32-bit program reads the 32-bit view, where its own installer wrote.
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Ohmbrook", L"MetricsFile", RRF_RT_REG_SZ, nullptr, path, &size) !=
          ERROR_SUCCESS ||
      path[0] == L'\0') {
    return;
  }
  defaults.WriteMetricsFile = 1;
  defaults.MetricsFilename.assign(U(path));
}

}  // namespace ohm
