/*
 * Finds which module of a process covers an address. FindFaultModule picks one of two system
 * interfaces, has it copy the module list into ModuleRecord values, and searches them with
 * FindModuleHolding. Each interface is a table of routine pointers that may be called only after
 * its Find has returned true. The tables live as long as the process, so a successful lookup is
 * done once.
 */
#include "gui/fault_module_win32.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <vector>

#include "gui/window_utils_win32.h"
#include "platform/win32/system_library_win32.h"

namespace ohm {

namespace {

// The process-status routines of the NT family; the library stays loaded once
// all five are found, and is looked for again next time when they are not.
struct ProcessStatusRoutines {
  DWORD(WINAPI* module_base_name)(HANDLE, HMODULE, LPWSTR, DWORD) = nullptr;
  BOOL(WINAPI* enum_process_modules)(HANDLE, HMODULE*, DWORD, LPDWORD) = nullptr;
  DWORD(WINAPI* module_file_name)(HANDLE, HMODULE, LPWSTR, DWORD) = nullptr;
  BOOL(WINAPI* enum_processes)(DWORD*, DWORD, DWORD*) = nullptr;
  BOOL(WINAPI* module_information)(HANDLE, HMODULE, MODULEINFO*, DWORD) = nullptr;
  bool found = false;

  bool Find() {
    if (found) return true;
    HMODULE library = LoadSystemLibrary(L"psapi.dll");
    if (!library) return false;
    found = FindRoutine(library, "GetModuleBaseNameW", module_base_name) &&
            FindRoutine(library, "EnumProcessModules", enum_process_modules) &&
            FindRoutine(library, "GetModuleFileNameExW", module_file_name) &&
            FindRoutine(library, "EnumProcesses", enum_processes) &&
            FindRoutine(library, "GetModuleInformation", module_information);
    // Some pointers may already be set here and lead into the freed library. As found stays false,
    // the next Find loads the library and looks them up again before use.
    if (!found) FreeLibrary(library);
    return found;
  }
};

// The tool-help routines of kernel32 (the 9x family has no process-status library).
struct ToolHelpRoutines {
  HANDLE(WINAPI* create_snapshot)(DWORD, DWORD) = nullptr;
  BOOL(WINAPI* first_module)(HANDLE, MODULEENTRY32W*) = nullptr;
  BOOL(WINAPI* next_module)(HANDLE, MODULEENTRY32W*) = nullptr;
  BOOL(WINAPI* first_process)(HANDLE, void*) = nullptr;
  BOOL(WINAPI* next_process)(HANDLE, void*) = nullptr;
  bool found = false;

  bool Find() {
    if (found) return true;
    // Kernel32 is loaded in every Win32 process, so its handle is borrowed and never freed.
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    found = kernel && FindRoutine(kernel, "CreateToolhelp32Snapshot", create_snapshot) &&
            FindRoutine(kernel, "Module32FirstW", first_module) && FindRoutine(kernel, "Module32NextW", next_module) &&
            FindRoutine(kernel, "Process32First", first_process) && FindRoutine(kernel, "Process32Next", next_process);
    return found;
  }
};

ProcessStatusRoutines process_status;
ToolHelpRoutines tool_help;

constexpr std::size_t kMaxModules = 4096;

std::vector<ModuleRecord> ListWithProcessStatus(DWORD process_id) {
  std::vector<ModuleRecord> modules;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process_id);
  // A process that cannot be opened gives an empty list, which the caller sees as no module found.
  if (!process) return modules;
  // In a 64-bit build these 4,096 handles take 32 KB, kept on the heap and off the stack.
  std::vector<HMODULE> handles(kMaxModules);
  DWORD needed = 0;
  if (process_status.enum_process_modules(process, handles.data(), static_cast<DWORD>(handles.size() * sizeof(HMODULE)),
                                          &needed)) {
    // The system reports the bytes the whole list needs, even beyond the buffer. For 5,000 modules
    // that is 40,000 bytes in a 64-bit build, and the limit keeps the loop to the 4,096 handles
    // really stored.
    const std::size_t count = std::min<std::size_t>(needed / sizeof(HMODULE), kMaxModules);
    modules.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      ModuleRecord& record = modules.emplace_back();
      record.process_id = process_id;
      record.handle = reinterpret_cast<std::uintptr_t>(handles[i]);
      // Zeroed for each module, so that a failed name lookup leaves an empty path instead of stray
      // characters.
      wchar_t path[kPathChars] = {};
      process_status.module_file_name(process, handles[i], path, kPathChars);
      record.path = U(path);
      MODULEINFO info{};
      // When this fails, base and size stay 0, and a range of size 0 holds no address, so the
      // record can never be matched.
      if (process_status.module_information(process, handles[i], &info, sizeof(info))) {
        record.base = reinterpret_cast<std::uintptr_t>(info.lpBaseOfDll);
        record.size = info.SizeOfImage;
      }
    }
  }
  CloseHandle(process);
  return modules;
}

std::vector<ModuleRecord> ListWithToolHelp(DWORD process_id) {
  std::vector<ModuleRecord> modules;
  HANDLE snapshot = tool_help.create_snapshot(TH32CS_SNAPMODULE, process_id);
  // Failure is INVALID_HANDLE_VALUE here, not null, so a plain null test would miss it.
  if (snapshot == INVALID_HANDLE_VALUE) return modules;
  MODULEENTRY32W entry{};
  // The first call fails unless the structure's size is filled in beforehand.
  entry.dwSize = sizeof(entry);
  for (BOOL more = tool_help.first_module(snapshot, &entry); more; more = tool_help.next_module(snapshot, &entry)) {
    ModuleRecord& record = modules.emplace_back();
    record.process_id = entry.th32ProcessID;
    record.handle = reinterpret_cast<std::uintptr_t>(entry.hModule);
    record.path = U(entry.szExePath);
    record.base = reinterpret_cast<std::uintptr_t>(entry.modBaseAddr);
    record.size = entry.modBaseSize;
    entry.dwSize = sizeof(entry);
  }
  CloseHandle(snapshot);
  return modules;
}

}  // namespace

std::optional<ModuleRecord> FindFaultModule(DWORD process_id, std::uint64_t address) {
  std::vector<ModuleRecord> modules;
  // Tool help also serves an NT system whose process-status routines are not found. It is not
  // tried when those routines are there but list nothing.
  if (IsWindowsNT() && process_status.Find()) {
    modules = ListWithProcessStatus(process_id);
  } else if (tool_help.Find()) {
    modules = ListWithToolHelp(process_id);
  }
  const std::optional<std::size_t> index = FindModuleHolding(modules, address);
  if (!index) return std::nullopt;
  // The list is local and about to go, so the record is moved out, path included.
  return std::move(modules[*index]);
}

}  // namespace ohm
