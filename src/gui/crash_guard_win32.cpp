// The guard keeps a stack of active guards per thread. A processor fault
// inside the innermost one is reported from the exception filters below, and
// then the faulting context is replaced: the thread goes on in a small
// function that jumps back to the guard's frame with __builtin_longjmp. The
// compiler saves every callee-saved register in the prologue of a function
// that calls __builtin_setjmp and reloads its locals after the jump, so the
// frames between the guard and the fault are simply left behind, on either
// word size.
//
// Faults in this program's own image are taken at once by a vectored
// handler: no code of ours catches them itself. Faults in other modules (a
// bad pointer handed to the C runtime, a jump to a wild address) are taken
// only when no handler of that code wanted them, by the unhandled-exception
// filter, so that system code that probes memory under its own handlers
// keeps working.
#include "gui/crash_guard_win32.h"

#include <cstdint>

#include "gui/crash_dialog_win32.h"
#include "gui/crash_report.h"
#include "gui/fault_aftermath.h"

namespace ohm {

namespace {

struct Guard {
  void* jump[5];  // the buffer of __builtin_setjmp
  Guard* outer;
  HWND owner;
  bool faulted;  // its fault is being reported: it takes no other
  std::uint16_t fpu_control;
#if defined(__x86_64__)
  std::uint32_t sse_control;
#elif defined(__i386__)
  void* handler_chain;  // the thread's frame-based handlers at entry
#else
#error "the crash guard resumes x86 and x86-64 contexts only"
#endif
  unsigned char resume_stack[256];  // where the faulting context is sent to
};

constexpr INT_PTR kTerminateAnswer = IDCANCEL;

DWORD guard_slot = TLS_OUT_OF_INDEXES;
std::uintptr_t own_image_base = 0;
std::uintptr_t own_image_size = 0;
LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;
TerminateCleanup terminate_cleanup = nullptr;
void* terminate_context = nullptr;

Guard* InnermostGuard() {
  if (guard_slot == TLS_OUT_OF_INDEXES) return nullptr;
  const DWORD error = GetLastError();  // TlsGetValue clears it
  auto* guard = static_cast<Guard*>(TlsGetValue(guard_slot));
  SetLastError(error);
  return guard;
}

void SetInnermostGuard(Guard* guard) { TlsSetValue(guard_slot, guard); }

void SaveProcessorState(Guard& guard) {
  asm volatile("fnstcw %0" : "=m"(guard.fpu_control));
#if defined(__x86_64__)
  asm volatile("stmxcsr %0" : "=m"(guard.sse_control));
#else
  asm volatile("movl %%fs:0, %0" : "=r"(guard.handler_chain));  // NT_TIB.ExceptionList
#endif
}

// The fault may have struck in the middle of floating-point work, and on
// i686 inside code that had registered handlers of its own.
void RestoreProcessorState(const Guard& guard) {
  asm volatile("fninit\n\tfldcw %0" : : "m"(guard.fpu_control));
#if defined(__x86_64__)
  asm volatile("ldmxcsr %0" : : "m"(guard.sse_control));
#else
  asm volatile("movl %0, %%fs:0" : : "r"(guard.handler_chain) : "memory");
#endif
}

// Entered from a redirected fault context, on the guard's resume stack.
[[noreturn]] __attribute__((noipa)) void ResumeGuard(Guard* guard) { __builtin_longjmp(guard->jump, 1); }

// Makes the context call ResumeGuard(guard) when the thread goes on.
void RedirectToGuard(Guard& guard, CONTEXT& context) {
  const auto end = reinterpret_cast<std::uintptr_t>(guard.resume_stack + sizeof(guard.resume_stack));
  const std::uintptr_t top = (end & ~std::uintptr_t{15}) - 64;
  auto* slot = reinterpret_cast<std::uintptr_t*>(top);
#if defined(__x86_64__)
  slot[-1] = 0;  // the return address; the shadow space lies above it
  context.Rsp = top - 8;
  context.Rcx = reinterpret_cast<DWORD64>(&guard);
  context.Rip = reinterpret_cast<DWORD64>(&ResumeGuard);
#else
  slot[0] = reinterpret_cast<std::uintptr_t>(&guard);  // the argument
  slot[-1] = 0;                                        // the return address
  context.Esp = top - 4;
  context.Eip = reinterpret_cast<DWORD>(&ResumeGuard);
#endif
  context.EFlags &= ~DWORD{0x400};  // a call expects the direction flag clear
}

// Shows the crash report unless one is open already.
void ReportFault(HWND owner, const EXCEPTION_RECORD& record, const CONTEXT& context) {
  CrashState& state = GetCrashState();
  if (state.dialog_open) return;
  state.record = record;
  state.context = context;
  state.dialog_open = true;
  state.answer = ShowCrashReport(IsWindow(owner) ? owner : nullptr, state);
  state.dialog_open = false;
}

LONG TakeFault(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& record = *info->ExceptionRecord;
  if (!IsProcessorFault(record.ExceptionCode) || (record.ExceptionFlags & EXCEPTION_NONCONTINUABLE)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  Guard* guard = InnermostGuard();
  // A fault while the innermost guard's report is shown lies outside every handler.
  if (!guard || guard->faulted) return EXCEPTION_CONTINUE_SEARCH;
  guard->faulted = true;
  ReportFault(guard->owner, record, *info->ContextRecord);
  RedirectToGuard(*guard, *info->ContextRecord);
  return EXCEPTION_CONTINUE_EXECUTION;
}

LONG CALLBACK FirstChanceFilter(EXCEPTION_POINTERS* info) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress);
  if (!ModuleHolds(own_image_base, own_image_size, address)) return EXCEPTION_CONTINUE_SEARCH;
  return TakeFault(info);
}

LONG WINAPI LastChanceFilter(EXCEPTION_POINTERS* info) {
  const LONG taken = TakeFault(info);
  if (taken != EXCEPTION_CONTINUE_SEARCH || !previous_filter) return taken;
  return previous_filter(info);
}

bool InstallFaultFilters() {
  guard_slot = TlsAlloc();
  if (guard_slot == TLS_OUT_OF_INDEXES) return false;
  HMODULE self = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&InstallFaultFilters), &self)) {
    const auto* image = reinterpret_cast<const BYTE*>(self);
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    own_image_base = reinterpret_cast<std::uintptr_t>(image);
    own_image_size = headers->OptionalHeader.SizeOfImage;
  }
  AddVectoredExceptionHandler(1, FirstChanceFilter);
  previous_filter = SetUnhandledExceptionFilter(LastChanceFilter);
  return true;
}

}  // namespace

void SetTerminateCleanup(TerminateCleanup cleanup, void* context) {
  terminate_cleanup = cleanup;
  terminate_context = context;
}

void RunTerminateCleanup() {
  if (terminate_cleanup) terminate_cleanup(terminate_context);
}

CrashState& GetCrashState() {
  static CrashState state;
  return state;
}

LRESULT CallGuarded(HWND owner, GuardedCall call, void* context) {
  static const bool installed = InstallFaultFilters();
  if (!installed) return call(context);
  Guard guard;
  guard.outer = InnermostGuard();
  guard.owner = owner;
  guard.faulted = false;
  SaveProcessorState(guard);
  SetInnermostGuard(&guard);
  if (__builtin_setjmp(guard.jump)) {
    // Back from a fault: its report has been answered.
    SetInnermostGuard(guard.outer);
    RestoreProcessorState(guard);
    if (GetCrashState().answer == kTerminateAnswer) {
      RunTerminateCleanup();
      ExitProcess(1);
    }
    NoteContinuedFault();
    return 0;
  }
  const LRESULT result = call(context);
  SetInnermostGuard(guard.outer);
  return result;
}

#ifdef OHMBROOK_TEST_HOOKS
void RaiseTestFault() {
  volatile int* volatile target = nullptr;
  *target = 0;
}
#endif

}  // namespace ohm
