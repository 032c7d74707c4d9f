/*
 * Turns plain values into the text of a crash report. FormatCrashReport joins what CrashFacts
 * carries, including finished dump texts, into one bounded buffer through ReportWriter, which
 * keeps the write position between pieces. The fault test, the hex dump and the module search
 * stand alone and share no state with it. Output goes to buffers the caller owns.
 */
#include "gui/crash_report.h"

#include <algorithm>

#include "core/format.h"

namespace ohm {

bool IsProcessorFault(std::uint32_t code) {
  static constexpr std::uint32_t kFaults[] = {
      0xC0000005,  // access violation
      0xC0000006,  // in-page error
      0x80000002,  // data type misalignment
      0xC000001D,  // illegal instruction
      0xC000008C,  // array bounds exceeded
      0xC000008D, 0xC000008E, 0xC000008F, 0xC0000090, 0xC0000091, 0xC0000092, 0xC0000093,  // x87 faults
      0xC0000094,  // integer division by zero
      0xC0000095,  // integer overflow
      0xC0000096,  // privileged instruction
      0xC00002B4, 0xC00002B5,  // SSE faults and traps
  };
  return std::find(std::begin(kFaults), std::end(kFaults), code) != std::end(kFaults);
}

std::size_t HexDumpBytes(std::span<const std::uint8_t, kCrashDumpBytes> bytes, int group,
                         std::span<char16_t, kHexDumpChars> output) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::size_t length = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) output[length++] = u' ';
    // A group start after the first byte gets three blanks, the separator and these two. With
    // groups of one, the first byte takes 4 characters and the other 127 take 5, so 639 and the
    // terminator fit in 641.
    if (group > 0 && i % static_cast<std::size_t>(group) == 0) {
      output[length++] = u' ';
      output[length++] = u' ';
    }
    output[length++] = kDigits[bytes[i] >> 4];
    output[length++] = kDigits[bytes[i] & 15];
  }
  output[length] = 0;
  return length;
}

std::optional<std::size_t> FindModuleHolding(std::span<const ModuleRecord> modules, std::uint64_t address) {
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (ModuleHolds(modules[i].base, modules[i].size, address)) return i;
  }
  return std::nullopt;
}

namespace {

// Appends formatted pieces to a fixed buffer, cutting what does not fit.
class ReportWriter {
 public:
  explicit ReportWriter(std::span<char16_t> buffer) : buffer_(buffer) { buffer_[0] = 0; }

  template <class... Args>
  void Add(TextView format, const Args&... args) {
    // Stops when only the terminator's place is left, so FormatInto is given room for at least one
    // character, and later pieces are dropped.
    if (length_ + 1 >= buffer_.size()) return;
    length_ += FormatInto(buffer_.data() + length_, buffer_.size() - length_, format, args...);
  }
  std::size_t Length() const { return length_; }

 private:
  std::span<char16_t> buffer_;
  std::size_t length_ = 0;
};

}  // namespace

std::size_t FormatCrashReport(const CrashFacts& facts, std::span<char16_t, kCrashReportChars> output) {
  const TextView hex = facts.digits > 8 ? u"%16.16X" : u"%8.8X";
  // At least 1, because the loop below divides by it.
  const std::size_t per_line = static_cast<std::size_t>(std::max(facts.per_line, 1));
  ReportWriter report(output);
  report.Add(u"Exception %8.8X at address ", facts.code);
  report.Add(hex, facts.address);
  report.Add(u" in module %s\r\nRegisters: \r\n", facts.module);
  for (std::size_t i = 0; i < facts.registers.size(); ++i) {
    if (i % per_line != 0) report.Add(u" ");
    report.Add(u"%s=", facts.registers[i].name);
    report.Add(hex, facts.registers[i].value);
    // With ten registers, four to a line, lines end after indexes 3, 7 and 9. A full last line
    // meets both conditions but still gets one line end.
    if (i % per_line == per_line - 1 || i + 1 == facts.registers.size()) report.Add(u"\r\n");
  }
  report.Add(u"Stack Data: %s\r\nCode Data: %s\r\n", facts.stack_data, facts.code_data);
  return report.Length();
}

}  // namespace ohm
