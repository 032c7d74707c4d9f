// Loading the system's own DLLs so that a copy planted beside the program, in
// the current folder or on the PATH is never taken instead.
#pragma once

#include <windows.h>

namespace ohm {

// Makes the system folder the only place where later loads by name look
// (SetDefaultDllDirectories). Where the system lacks that (Windows 7 without
// KB2533623), at least the current folder drops out of the search. False then.
bool RestrictLibrarySearch();

// The system's library of that name, with the LoadLibraryExW flags; null and
// the last error set when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name, DWORD flags = 0);

// The way LoadSystemLibrary takes for data files and where the system has no
// search flags: a module of that name already in the process (not for data
// files), else the file in the system folder by its full path.
HMODULE LoadSystemLibraryByPath(const wchar_t* name, DWORD flags);

// Looks the routine up by name into a typed pointer; false when the module lacks it.
template <class Function>
bool FindRoutine(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

}  // namespace ohm
