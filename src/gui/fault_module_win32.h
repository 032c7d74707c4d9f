// The module of a process that holds an address, for the crash report.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "gui/crash_report.h"

namespace ohm {

// Through the process-status library on the NT family, the tool-help
// functions elsewhere; both are looked up by name at run time. Nothing when
// no module holds the address or the module lists cannot be read.
std::optional<ModuleRecord> FindFaultModule(DWORD process_id, std::uint64_t address);

}  // namespace ohm
