// The text of a crash report, made from plain values: which exceptions count
// as processor faults, the bytes around the fault in hexadecimal, the module
// that holds the fault address and the report itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/text.h"

namespace ohm {

// Faults of the processor's own making (access violation, division by zero
// and the like). Breakpoints, C++ exceptions, debugger notices and stack
// overflow (which leaves no stack to report on) are not among them.
bool IsProcessorFault(std::uint32_t code);

inline constexpr std::size_t kCrashDumpBytes = 128;
// The longest dump (groups of one: five characters a byte) and its terminator.
inline constexpr std::size_t kHexDumpChars = kCrashDumpBytes * 5 + 1;

// Each byte as two upper-case hexadecimal digits, separated by blanks; with a
// group size above 0, two more blanks start every group (the first included).
// The output is always terminated; returns its length.
std::size_t HexDumpBytes(std::span<const std::uint8_t, kCrashDumpBytes> bytes, int group,
                         std::span<char16_t, kHexDumpChars> output);

// One module of a process, as the module lists of the system give it.
struct ModuleRecord {
  std::uint32_t process_id = 0;
  std::uint64_t handle = 0;
  Text path;
  std::uint64_t base = 0;
  std::uint64_t size = 0;
};

// base <= address < base + size, without overflow at the top of the range.
constexpr bool ModuleHolds(std::uint64_t base, std::uint64_t size, std::uint64_t address) {
  return address >= base && address - base < size;
}

// The first module whose range holds the address.
std::optional<std::size_t> FindModuleHolding(std::span<const ModuleRecord> modules, std::uint64_t address);

struct RegisterValue {
  const char16_t* name;
  std::uint64_t value;
};

struct CrashFacts {
  std::uint32_t code = 0;
  std::uint64_t address = 0;
  TextView module;
  std::span<const RegisterValue> registers;
  int digits = 8;         // hexadecimal digits of an address or register
  int per_line = 4;       // registers on one line
  TextView stack_data;
  TextView code_data;
};

// The report holds at most 2,048 characters with its terminator.
inline constexpr std::size_t kCrashReportChars = 2048;

// "Exception <code> at address <address> in module <module>", "Registers: ",
// the registers, then the stack and code data, every line ending in CR LF.
// Cut when it would not fit; always terminated. Returns the length.
std::size_t FormatCrashReport(const CrashFacts& facts, std::span<char16_t, kCrashReportChars> output);

}  // namespace ohm
