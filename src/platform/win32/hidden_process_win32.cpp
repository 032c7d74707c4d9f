/*
 * Starts a program without a console, then alternates between waiting for it and dispatching paint
 * messages until it ends or the limit passes. A process still running after that is terminated,
 * and its exit code is read last.
 */
#include "platform/win32/hidden_process_win32.h"

namespace ohm {

HiddenRun RunHidden(TextView program, TextView command_line, DWORD limit_ms) {
  HiddenRun run;
  Text line(command_line);  // CreateProcessW may write into it
  const Text name(program);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(W(name), W(line.data()), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process)) {
    run.Error = GetLastError();
    return run;
  }
  CloseHandle(process.hThread);
  const DWORD start = GetTickCount();
  for (;;) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const DWORD spent = GetTickCount() - start;
    if (spent >= limit_ms) {
      run.TimedOut = true;
      break;
    }
    // Only paints: a command given meanwhile must not run inside this one.
    const DWORD woke = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, limit_ms - spent, QS_PAINT);
    // Just this value means a paint is pending; process end, timeout or failure leaves the loop.
    if (woke != WAIT_OBJECT_0 + 1) break;
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&message);
  }
  if (run.TimedOut || WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) {
    run.TimedOut = true;
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 5000);
  }
  GetExitCodeProcess(process.hProcess, &run.ExitCode);
  CloseHandle(process.hProcess);
  return run;
}

}  // namespace ohm
