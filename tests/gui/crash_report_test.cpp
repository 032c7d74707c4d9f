/*
 * Checks the pieces of a crash report: the hex dump of raw bytes, the report text, the search for
 * the module holding an address, and the choice of exception codes that count as faults. The dump
 * and the report are written into fixed arrays, end with a zero and return the length without it.
 * The report takes the dumps as ready text, so each piece is tested alone.
 */
#include "gui/crash_report.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace ohm {
namespace {

std::array<std::uint8_t, kCrashDumpBytes> CountingBytes() {
  std::array<std::uint8_t, kCrashDumpBytes> bytes{};
  // The values run from 8C past FF to 0B, so a byte out of place or a sign carried over from a
  // high byte would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0x8C + i);
  return bytes;
}

TEST(HexDumpTest, GroupsStartWithTwoMoreBlanks) {
  const auto bytes = CountingBytes();
  std::array<char16_t, kHexDumpChars> out{};
  const std::size_t length = HexDumpBytes(bytes, 4, out);
  const Text text(out.data());
  EXPECT_EQ(length, text.size());
  EXPECT_EQ(text.substr(0, 32), u"  8C 8D 8E 8F   90 91 92 93   94");
  // 128 pairs with single blanks between them take 383 characters, and two more blanks for each of
  // the 32 groups make 447. The first group has them too, so the text begins with two blanks while
  // later groups follow three.
  EXPECT_EQ(length, 128u * 3 - 1 + 32 * 2);
  EXPECT_EQ(text.substr(text.size() - 14), u"   08 09 0A 0B");
}

TEST(HexDumpTest, WithoutGroupsBytesAreSeparatedBySingleBlanks) {
  // A group size of 0 turns grouping off, and with it the leading blanks.
  const auto bytes = CountingBytes();
  std::array<char16_t, kHexDumpChars> out{};
  const Text text(out.data(), HexDumpBytes(bytes, 0, out));
  EXPECT_EQ(text.substr(0, 15), u"8C 8D 8E 8F 90 ");
  EXPECT_EQ(text.size(), 128u * 3 - 1);
  EXPECT_EQ(text.find(u"  "), Text::npos);
}

TEST(HexDumpTest, GroupsOfOneFillTheBufferExactly) {
  std::array<std::uint8_t, kCrashDumpBytes> bytes{};
  bytes.fill(0xFF);
  std::array<char16_t, kHexDumpChars> out{};
  out.fill(u'?');
  // The longest dump: 383 characters and two more blanks for each of the 128 bytes make 639. The
  // filler shows that the zero behind them is really written.
  EXPECT_EQ(HexDumpBytes(bytes, 1, out), kHexDumpChars - 2);  // the first byte has no separating blank
  EXPECT_EQ(out[kHexDumpChars - 2], 0);
  EXPECT_EQ(Text(out.data()).substr(0, 9), u"  FF   FF");
}

constexpr RegisterValue kRegisters32[] = {
    {u"EAX", 0x1}, {u"EBX", 0x7FFDF000}, {u"ECX", 0xFFFFFFFF}, {u"EDX", 0x12},
    {u"ESI", 0xABC}, {u"EDI", 0}, {u"EBP", 0x12FF70}, {u"ESP", 0x12FF40}, {u"EIP", 0x401A2B},
};

TEST(CrashReportTest, ThirtyTwoBitReportHasFourRegistersALineAndALineEndAfterEach) {
  // Digits and registers per line are left at their defaults here, which give eight digits and
  // four registers. Nine registers therefore make lines of 4, 4 and 1.
  CrashFacts facts;
  facts.code = 0xC0000005;
  facts.address = 0x401A2B;
  facts.module = u"Ohmbrook.exe";
  facts.registers = kRegisters32;
  // Inserted as it is: its two leading blanks follow the one after the heading. The empty code
  // data below still gets its heading and line end.
  facts.stack_data = u"  01 02";
  facts.code_data = u"";
  std::array<char16_t, kCrashReportChars> out{};
  const std::size_t length = FormatCrashReport(facts, out);
  const Text expected =
      u"Exception C0000005 at address 00401A2B in module Ohmbrook.exe\r\n"
      u"Registers: \r\n"
      u"EAX=00000001 EBX=7FFDF000 ECX=FFFFFFFF EDX=00000012\r\n"
      u"ESI=00000ABC EDI=00000000 EBP=0012FF70 ESP=0012FF40\r\n"
      u"EIP=00401A2B\r\n"
      u"Stack Data:   01 02\r\n"
      u"Code Data: \r\n";
  EXPECT_EQ(Text(out.data()), expected);
  EXPECT_EQ(length, expected.size());
}

TEST(CrashReportTest, SixtyFourBitValuesUseSixteenDigits) {
  constexpr RegisterValue registers[] = {
      {u"RAX", 0x140001000}, {u"RBX", 0xFFFFFFFFFFFFFFFF}, {u"RCX", 2}, {u"RIP", 0x7FF612345678}};
  CrashFacts facts;
  facts.code = 0xC0000094;
  facts.address = 0x7FF612345678;
  facts.module = u"{Unknown}";
  facts.registers = registers;
  facts.digits = 16;
  // Four registers at three a line leave one for the second line, which ends like a full one.
  facts.per_line = 3;
  std::array<char16_t, kCrashReportChars> out{};
  FormatCrashReport(facts, out);
  EXPECT_EQ(Text(out.data()),
            u"Exception C0000094 at address 00007FF612345678 in module {Unknown}\r\n"
            u"Registers: \r\n"
            u"RAX=0000000140001000 RBX=FFFFFFFFFFFFFFFF RCX=0000000000000002\r\n"
            u"RIP=00007FF612345678\r\n"
            u"Stack Data: \r\n"
            u"Code Data: \r\n");
}

TEST(CrashReportTest, LongReportIsCutAtTheBufferAndTerminated) {
  // The name alone is longer than the buffer, so everything after it is lost. The code stands
  // first in the report and survives the cut.
  const Text long_name(3000, u'm');
  CrashFacts facts;
  facts.module = long_name;
  facts.registers = kRegisters32;
  std::array<char16_t, kCrashReportChars> out{};
  out.fill(u'?');
  EXPECT_EQ(FormatCrashReport(facts, out), kCrashReportChars - 1);
  EXPECT_EQ(out.back(), 0);
  EXPECT_EQ(Text(out.data()).substr(0, 18), u"Exception 00000000");
}

TEST(FaultModuleTest, FirstModuleWhoseRangeHoldsTheAddress) {
  std::array<ModuleRecord, 3> modules{};
  modules[0].base = 0x400000, modules[0].size = 0x1000, modules[0].path = u"C:\\app\\Ohmbrook.exe";
  // A signed comparison would fail here, because the end lies just past the greatest signed
  // number.
  modules[1].base = 0x7FF0000000000000, modules[1].size = 0x10000000000000;  // ends at 2^63 exactly
  // Base plus size wraps to 0 here, so an end found by adding would exclude the whole module.
  // Comparing address - base with size works: for the last address it is 0xFFFF, below 0x10000,
  // and for address 0 it wraps to exactly 0x10000 and is out.
  modules[2].base = 0xFFFFFFFFFFFF0000, modules[2].size = 0x10000;           // ends at the top of the range
  const struct {
    std::uint64_t address;
    // The index of the module, or nothing. The end is exclusive: 0x400FFF is inside and 0x401000
    // is not.
    std::optional<std::size_t> module;
  } cases[] = {
      {0x3FFFFF, std::nullopt}, {0x400000, 0}, {0x400FFF, 0}, {0x401000, std::nullopt},
      {0x7FFFFFFFFFFFFFFF, 1},  {0x8000000000000000, std::nullopt},
      {0xFFFFFFFFFFFFFFFF, 2},  {0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindModuleHolding(modules, c.address), c.module) << std::hex << c.address;

  modules[1] = modules[0];  // two modules holding the same address: the first is taken
  modules[1].path = u"second";
  EXPECT_EQ(FindModuleHolding(modules, 0x400010), 0u);
}

TEST(FaultCodeTest, OnlyTheProcessorsOwnFaultsCount) {
  // The leading digits do not decide: stack overflow begins with C00000 like an access violation,
  // yet must not count. A test on the severity bits or a whole range would let it through.
  const struct {
    std::uint32_t code;
    bool fault;
  } cases[] = {
      {0xC0000005, true},   // access violation
      {0xC0000094, true},   // integer division by zero
      {0xC000001D, true},   // illegal instruction
      {0xC0000090, true},   // x87 invalid operation
      {0x80000003, false},  // breakpoint
      {0x80000004, false},  // single step
      {0x40010006, false},  // debug output
      {0x406D1388, false},  // thread name for a debugger
      {0x20474343, false},  // C++ exception of g++
      {0xE06D7363, false},  // C++ exception of the Microsoft compiler
      {0xC00000FD, false},  // stack overflow
      {0x80000001, false},  // guard page
  };
  for (const auto& c : cases) EXPECT_EQ(IsProcessorFault(c.code), c.fault) << std::hex << c.code;
}

}  // namespace
}  // namespace ohm
