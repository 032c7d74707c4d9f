#include "gui/crash_dialog_win32.h"

#include <cstdint>

#include "core/text_utils.h"
#include "gui/dialog_colours_win32.h"
#include "gui/dialog_font_win32.h"
#include "gui/fault_module_win32.h"
#include "gui/window_utils_win32.h"
#include "lang/translate_win32.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

// Reads through the system, so that an address that cannot be read fails
// instead of faulting again.
bool ReadOwnMemory(std::uintptr_t address, std::span<std::uint8_t, kCrashDumpBytes> bytes) {
  // A partial read counts as a failure, so a dump is never made from a half-filled buffer.
  SIZE_T read = 0;
  return ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), bytes.data(), bytes.size(),
                           &read) &&
         read == bytes.size();
}

INT_PTR CALLBACK CrashReportProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    CenterWindow(dialog);
    char16_t text[kCrashReportChars];
    CrashReportText(*reinterpret_cast<const CrashState*>(lparam), text);
    HWND report = GetDlgItem(dialog, IDC_CRASH_REPORT);
    SetWindowTextW(report, W(text));
    SetFocus(report);
    ColourDialog(dialog);
    return FALSE;
  }
  if (INT_PTR coloured = 0; DialogColourMessage(dialog, message, wparam, lparam, coloured)) return coloured;
  if (message != WM_COMMAND || HIWORD(wparam) != 0) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, LOWORD(wparam));
      return TRUE;
    case IDC_CRASH_COPY: {
      HWND report = GetDlgItem(dialog, IDC_CRASH_REPORT);
      SendMessageW(report, EM_SETSEL, 0, 65535);
      SendMessageW(report, WM_COPY, 0, 0);
      SendMessageW(report, EM_SETSEL, 0, 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::size_t CrashReportText(const CrashState& state, std::span<char16_t, kCrashReportChars> output) {
  const CONTEXT& c = state.context;
#if defined(__x86_64__)
  const RegisterValue registers[] = {
      {u"RAX", c.Rax}, {u"RBX", c.Rbx}, {u"RCX", c.Rcx}, {u"RDX", c.Rdx}, {u"RSI", c.Rsi}, {u"RDI", c.Rdi},
      {u"RBP", c.Rbp}, {u"RSP", c.Rsp}, {u"R8", c.R8},   {u"R9", c.R9},   {u"R10", c.R10}, {u"R11", c.R11},
      {u"R12", c.R12}, {u"R13", c.R13}, {u"R14", c.R14}, {u"R15", c.R15}, {u"RIP", c.Rip},
  };
  const std::uintptr_t stack = c.Rsp, code = c.Rip;
  // The digits follow the register width: 8 bytes print as 16 hexadecimal digits, 4 bytes as 8.
  const int digits = 16, per_line = 2;  // two 16-digit values fit the width of the report
#elif defined(__i386__)
  const RegisterValue registers[] = {
      {u"EAX", c.Eax}, {u"EBX", c.Ebx}, {u"ECX", c.Ecx}, {u"EDX", c.Edx}, {u"ESI", c.Esi},
      {u"EDI", c.Edi}, {u"EBP", c.Ebp}, {u"ESP", c.Esp}, {u"EIP", c.Eip},
  };
  const std::uintptr_t stack = c.Esp, code = c.Eip;
  const int digits = 8, per_line = 4;
#else
#error "the crash report knows the registers of x86 and x86-64 only"
#endif
  std::uint8_t bytes[kCrashDumpBytes];
  // Both dumps start out empty and stay so when their memory cannot be read, for example the code
  // bytes after a jump to a wild address.
  char16_t stack_data[kHexDumpChars] = {};
  char16_t code_data[kHexDumpChars] = {};
  // The same byte buffer serves both reads, so the stack must be turned into text before the code
  // bytes overwrite it.
  if (ReadOwnMemory(stack, bytes)) HexDumpBytes(bytes, 4, stack_data);
  if (ReadOwnMemory(code, bytes)) HexDumpBytes(bytes, 0, code_data);

  const auto address = reinterpret_cast<std::uintptr_t>(state.record.ExceptionAddress);
  const std::optional<ModuleRecord> module = FindFaultModule(GetCurrentProcessId(), address);
  TextView module_name = u"{Unknown}";
  // This is a view into the path held by module, which therefore has to live until the report is
  // formatted.
  if (module) module_name = TextView(module->path).substr(FileNamePart(module->path));

  CrashFacts facts;
  facts.code = state.record.ExceptionCode;
  facts.address = address;
  facts.module = module_name;
  facts.registers = registers;
  facts.digits = digits;
  facts.per_line = per_line;
  facts.stack_data = stack_data;
  facts.code_data = code_data;
  return FormatCrashReport(facts, output);
}

INT_PTR ShowCrashReport(HWND owner, const CrashState& state) {
  return RunDialogInMessageFont(ResourceModule(), IDD_CRASH_REPORT, owner, CrashReportProcedure,
                                reinterpret_cast<LPARAM>(&state));
}

}  // namespace ohm
