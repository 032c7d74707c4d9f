#include "app/app_roads_win32.h"

#include <windows.h>
#include <objbase.h>

#include "lang/language_settings.h"
#include "lang/language_writer.h"

namespace ohm {

namespace {
// Roads whose code has not landed yet end with a plain word, never a false success.
int NotBuiltYet(const wchar_t* what) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error && error != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteConsoleW(error, what, static_cast<DWORD>(lstrlenW(what)), &written, nullptr);
  }
  return 2;
}
}  // namespace

int WindowsRoads::SaveLanguageFile() {
  ::ohm::SaveLanguageFile();
  return 0;
}

void WindowsRoads::LoadLanguageFile() { ::ohm::LoadLanguageFile(); }

bool WindowsRoads::RunCommandLineExport(int& exit_code) {
  if (FindExportRequest(command_line_).Format == 0) return false;
  exit_code = NotBuiltYet(L"Ohmbrook: the report export is not available in this build yet.\r\n");
  return true;
}

int WindowsRoads::RunWindow() {
  CoInitialize(nullptr);
  MessageBoxW(nullptr, L"The main window is not available in this build yet.", L"Ohmbrook",
              MB_ICONINFORMATION);
  CoUninitialize();
  return 2;
}

}  // namespace ohm
