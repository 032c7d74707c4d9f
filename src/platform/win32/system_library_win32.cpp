#include "platform/win32/system_library_win32.h"

#include <cwchar>

namespace ohm {

namespace {
constexpr DWORD kAsData = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;
}  // namespace

bool RestrictLibrarySearch() {
  BOOL(WINAPI * set_directories)(DWORD) = nullptr;
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel && FindRoutine(kernel, "SetDefaultDllDirectories", set_directories) &&
      set_directories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return true;
  }
  SetDllDirectoryW(L"");
  return false;
}

HMODULE LoadSystemLibraryByPath(const wchar_t* name, DWORD flags) {
  // A module already loaded by that name is what LoadLibrary would return
  // too; it came in with the program's imports, side-by-side ones included
  // (comctl32 version 6 does not live in the system folder).
  const bool as_code = (flags & kAsData) == 0;
  HMODULE module = nullptr;
  if (as_code && GetModuleHandleExW(0, name, &module)) return module;
  wchar_t path[MAX_PATH];
  const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
  const std::size_t length = std::wcslen(name);
  if (folder == 0 || folder + 1 + length >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return nullptr;
  }
  path[folder] = L'\\';
  std::wmemcpy(path + folder + 1, name, length + 1);
  // The library's own imports are looked for in the system folder first as well.
  return LoadLibraryExW(path, nullptr, as_code ? flags | LOAD_WITH_ALTERED_SEARCH_PATH : flags);
}

HMODULE LoadSystemLibrary(const wchar_t* name, DWORD flags) {
  // Not every loader applies the search flags to data files (Wine's does not).
  if ((flags & kAsData) != 0) return LoadSystemLibraryByPath(name, flags);
  HMODULE module = LoadLibraryExW(name, nullptr, flags | LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Systems without the search flags refuse them as a bad parameter.
  if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) module = LoadSystemLibraryByPath(name, flags);
  return module;
}

}  // namespace ohm
