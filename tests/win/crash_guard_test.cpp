// Faults in window and dialog handlers, through the real crash report. The
// report runs modally; a thread timer finds it and presses its buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include "clipboard_text.h"
#include "modal_dialog_driver.h"

#include <cstdint>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "gui/crash_guard_win32.h"
#include "gui/dialog_base_win32.h"
#include "gui/window_base_win32.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "res/resource_ids.h"

namespace ohm {
namespace {

// Causes processor faults inside real window and dialog procedures and checks that the crash
// report appears, describes the fault and lets the program go on. FaultingWindow turns private
// messages into different kinds of fault; SendMessageW delivers one and does not return until the
// report is answered. Meanwhile the report's own modal loop dispatches a thread timer, whose
// callback DriveReport finds the report and runs the current test's on_report through g_driver.
// Answers that end the process are tried in a child run of this executable, steered by environment
// variables.
constexpr UINT kFaultMessage = WM_APP;              // writes through a null pointer
constexpr UINT kEchoMessage = WM_APP + 1;           // answers 42
constexpr UINT kRuntimeFaultMessage = WM_APP + 2;   // a null pointer handed to the C runtime
constexpr UINT kWildJumpMessage = WM_APP + 3;       // calls an address outside every module
constexpr UINT kProbeMessage = WM_APP + 4;          // a bad pointer the system catches itself
constexpr UINT kNotFaultsMessage = WM_APP + 5;      // exceptions that are no processor faults
constexpr UINT kRunDialogMessage = WM_APP + 6;      // runs a dialog whose handler faults
constexpr UINT kEndDialogMessage = WM_APP + 7;

void WriteThroughNull() {
#ifdef OHMBROOK_TEST_HOOKS
  RaiseTestFault();
#else
  // Both volatiles matter: one hides from the compiler that the pointer is null, the other obliges
  // it to perform the store. Without them the fault could be optimised away.
  volatile int* volatile target = nullptr;
  *target = 1;
#endif
}

using RuntimeLength = std::size_t(__cdecl*)(const wchar_t*);

RuntimeLength RuntimeWcslen() {
  // Looked up at run time so that the fault happens in the code of another module and not in a
  // copy of wcslen inside the test program. The library is not released, so the pointer stays
  // valid.
  return reinterpret_cast<RuntimeLength>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"msvcrt.dll"), "wcslen")));
}

// Lets the test compare the report's owner with the dialog. The handle is stale once the dialog
// has ended and is good for comparison alone.
HWND g_faulting_dialog = nullptr;

// Posts itself a message on start whose handler faults; ends on another one.
class FaultingDialog : public ExchangeDialog {
 public:
  FaultingDialog() : ExchangeDialog(IDD_PROPERTIES) {}
  INT_PTR OnInitDialog() override {
    g_faulting_dialog = Window();
    // Posted, so the fault comes out of the dialog's running message loop and not out of its
    // initialisation.
    PostMessageW(Window(), kFaultMessage, 0, 0);
    return ExchangeDialog::OnInitDialog();
  }
  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == kFaultMessage) WriteThroughNull();
    // IDOK makes DoModal return true, and the window then answers 5.
    if (message == kEndDialogMessage) EndDialog(Window(), IDOK);
    return RouteDialogMessage(message, wparam, lparam);
  }
};

// Every message that comes back normally has its own answer, so a test can tell from the number
// which path was taken; 0 is left for a handler cut short by a fault.
class FaultingWindow : public WindowBase {
 public:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case kFaultMessage: {
        volatile int* volatile target = nullptr;
        *target = 1;
        // The test expects 0, so a 7 would show that execution had carried on past the store.
        return 7;
      }
      case kEchoMessage:
        return 42;
      case kRuntimeFaultMessage: {
        // Volatile, so the compiler cannot see that the argument is null.
        const wchar_t* volatile text = nullptr;
        return static_cast<LRESULT>(RuntimeWcslen()(text));
      }
      case kWildJumpMessage: {
        // An address this low is not mapped. The call itself faults, which leaves the instruction
        // pointer where there is neither a module nor readable code.
        LRESULT (*volatile target)() = reinterpret_cast<LRESULT (*)()>(std::uintptr_t{0x10});
        return target();
      }
      case kProbeMessage: {
        const wchar_t* volatile bad = reinterpret_cast<const wchar_t*>(std::uintptr_t{8});
        // lstrlenW handles the access violation itself and returns 0, so the answer is 100.
        return 100 + lstrlenW(bad);
      }
      case kNotFaultsMessage: {
        // Debug output is itself raised as an exception inside the system, and so is the C++ throw
        // below: 5 is caught and 5 + 4 gives the answer 9.
        OutputDebugStringW(L"crash guard test\n");
        int caught = 0;
        try {
          throw 5;
        } catch (int value) {
          caught = value;
        }
        return caught + 4;
      }
      case kRunDialogMessage: {
        FaultingDialog dialog;
        return dialog.DoModal(Window()) ? 5 : 6;
      }
      default:
        return WindowBase::WindowProc(message, wparam, lparam);
    }
  }
};

// Runs `on_report` once for every crash report that appears; a report that
// is still open after ten seconds is closed with Continue.
struct ReportDriver {
  // Called from the timer while the report is open. It has to press a button that closes the
  // report, or the time-out does so and the test fails.
  std::function<void(HWND report)> on_report;
  int reports = 0;
  // The report already dealt with. The timer fires every 30 ms, and this keeps the steps from
  // running again for the same window.
  HWND current = nullptr;
  DWORD shown_at = 0;
  bool timed_out = false;
};
// A timer callback gets no context argument, so the driver is reached through this pointer; null
// makes DriveReport do nothing.
ReportDriver* g_driver = nullptr;
constexpr DWORD kReportTimeoutMs = 10000;

struct OpenReports {
  HWND first = nullptr;
  int count = 0;
};

// "#32770" is the class of every standard dialog, so the caption has to match as well. A longer
// name is cut by the buffer and does not match either.
BOOL CALLBACK CollectReport(HWND window, LPARAM found) {
  wchar_t class_name[16] = {}, caption[32] = {};
  GetClassNameW(window, class_name, 16);
  GetWindowTextW(window, caption, 32);
  if (std::wstring(class_name) == L"#32770" && std::wstring(caption) == L"Exception!") {
    auto* reports = reinterpret_cast<OpenReports*>(found);
    if (!reports->first) reports->first = window;
    ++reports->count;
  }
  // Goes on after a match, so that count covers all open reports and not just the first.
  return TRUE;
}

OpenReports FindReports() {
  OpenReports reports;
  // Limited to this thread's windows, so a report of another process running the same tests is not
  // picked up.
  EnumThreadWindows(GetCurrentThreadId(), CollectReport, reinterpret_cast<LPARAM>(&reports));
  return reports;
}

void CALLBACK DriveReport(HWND, UINT, UINT_PTR, DWORD) {
  ReportDriver* driver = g_driver;
  if (!driver) return;
  HWND report = FindReports().first;
  if (!report || !IsWindowVisible(report)) {
    // Forgetting the window lets a later report count as new, even if the system gives it the same
    // handle.
    driver->current = nullptr;
    return;
  }
  if (report != driver->current) {
    // Recorded before on_report runs: the steps may let messages through, and a timer tick
    // arriving then must find this report already known.
    driver->current = report;
    driver->shown_at = GetTickCount();
    ++driver->reports;
    if (driver->on_report) driver->on_report(report);
  } else if (GetTickCount() - driver->shown_at > kReportTimeoutMs) {
    // TearDown turns the flag into a failure. Closing the report frees the SendMessageW that is
    // still waiting behind it.
    driver->timed_out = true;
    EndDialog(report, IDOK);
  }
}

Text ReportText(HWND report) {
  wchar_t text[2048] = {};
  GetDlgItemTextW(report, IDC_CRASH_REPORT, text, 2048);
  return U(text);
}

// BM_CLICK is sent, so the button's handler has finished when Press returns.
void Press(HWND report, int button) { SendMessageW(GetDlgItem(report, button), BM_CLICK, 0, 0); }

// The hexadecimal value after `label` up to the next blank or line end.
Text ValueAfter(const Text& report, const Text& label) {
  const std::size_t start = report.find(label);
  // A readable marker makes a failed comparison say which label was absent.
  if (start == Text::npos) return u"<missing " + label + u">";
  const std::size_t from = start + label.size();
  // If neither a blank nor a line end follows, the count is larger than what remains and substr
  // stops at the end of the text. From "RIP=0040 " the label "RIP=" gives "0040".
  return report.substr(from, report.find_first_of(u" \r", from) - from);
}

// The file name of the module that holds the address.
Text ModuleNameAt(const void* address) {
  HMODULE module = nullptr;
  // Any address inside a module identifies it. The reference count is left unchanged, so there is
  // nothing to release.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCWSTR>(address), &module);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  const Text full = U(path);
  // Without a separator find_last_of returns npos, and npos + 1 is 0, so the whole text is kept.
  return full.substr(full.find_last_of(u"\\/") + 1);
}

// The registers of this build's processor as the report lays them out.
const struct {
  Text first;
  Text line_start, mid_line;  // one register that starts a line, one that does not
  Text instruction_pointer;
  // A full register in hexadecimal: 16 digits for 64 bits, 8 for 32.
  std::size_t digits;
} kRegisters =
#if defined(__x86_64__)
    {u"RAX", u"R14", u"R13", u"RIP", 16};  // two a line
#else
    {u"EAX", u"ESI", u"ECX", u"EIP", 8};  // four a line
#endif

constexpr wchar_t kWindowClass[] = L"OhmbrookCrashGuardTest";

HWND CreateFaultingWindow(FaultingWindow& object) {
  // Registered once per process, since a second registration under the same name would fail.
  static const bool registered = [] {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = SharedWindowProcedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = kWindowClass;
    return RegisterClassW(&window_class) != 0;
  }();
  if (!registered) return nullptr;
  // The object travels as the creation parameter and has to outlive the window.
  return CreateWindowExW(0, kWindowClass, L"Crash guard test", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                         nullptr, GetModuleHandleW(nullptr), &object);
}

class CrashGuardTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateFaultingWindow(object_);
    ASSERT_NE(window_, nullptr);
    g_driver = &driver_;
    // Without a window the system chooses the timer id, and the callback runs from any message
    // loop on this thread, including the report's own.
    timer_ = SetTimer(nullptr, 0, 30, DriveReport);
    ASSERT_NE(timer_, 0u);
  }
  void TearDown() override {
    // KillTimer does not take back a tick already in the queue; the null g_driver set next makes
    // such a tick harmless.
    KillTimer(nullptr, timer_);
    g_driver = nullptr;
    // Destroyed here, while object_ still exists to receive the window's last messages.
    DestroyWindow(window_);
    EXPECT_FALSE(driver_.timed_out) << "a report stayed open";
  }

  Text ClipboardText() { return test::ReadClipboardText(window_); }

  FaultingWindow object_;
  HWND window_ = nullptr;
  ReportDriver driver_;
  UINT_PTR timer_ = 0;
};

TEST_F(CrashGuardTest, FaultInAHandlerIsReportedAndContinueAnswersZero) {
  Text text;
  HWND owner = nullptr;
  driver_.on_report = [&](HWND report) {
    text = ReportText(report);
    owner = GetWindow(report, GW_OWNER);
    test::PauseForScreenshot(report, "crash-report");
    Press(report, IDOK);
  };
  // Blocks until the report has been answered; 0 is then the result in place of the handler's own.
  EXPECT_EQ(SendMessageW(window_, kFaultMessage, 0, 0), 0);
  ASSERT_EQ(driver_.reports, 1);
  EXPECT_EQ(owner, window_);
  EXPECT_EQ(GetCrashState().answer, IDOK);
  EXPECT_EQ(GetCrashState().record.ExceptionCode, EXCEPTION_ACCESS_VIOLATION);

  const Text head = u"Exception C0000005 at address ";
  EXPECT_EQ(text.substr(0, head.size()), head) << ToUtf8(text);
  EXPECT_NE(text.find(u" in module ohm_tests.exe\r\nRegisters: \r\n" + kRegisters.first + u"="), Text::npos)
      << ToUtf8(text);
  // The layout is checked with two registers: line_start has to follow a line break and mid_line
  // must not.
  EXPECT_NE(text.find(u"\r\n" + kRegisters.line_start + u"="), Text::npos) << ToUtf8(text);
  EXPECT_EQ(text.find(u"\r\n" + kRegisters.mid_line + u"="), Text::npos) << ToUtf8(text);
  // The record and the context describe the same fault.
  const Text pointer = kRegisters.instruction_pointer + u"=";
  EXPECT_EQ(ValueAfter(text, u"at address "), ValueAfter(text, pointer));
  EXPECT_EQ(ValueAfter(text, pointer).size(), kRegisters.digits);
  // The + 2 steps over the line break, so both searches have to meet at the same label at the
  // start of a line. Should both fail, npos + 2 wraps round to 1 and the test still fails.
  EXPECT_EQ(text.find(u"Stack Data:   "), text.find(u"\r\nStack Data: ") + 2) << ToUtf8(text);
  EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
  // A section without data would have its line end right after the label.
  EXPECT_EQ(text.find(u"Code Data: \r\n"), Text::npos) << "the code at the instruction pointer is readable";

  // The window goes on working.
  EXPECT_EQ(SendMessageW(window_, kEchoMessage, 0, 0), 42);
  // A modal report disables its owner while it is open, so the window must have been enabled
  // again.
  EXPECT_TRUE(IsWindowEnabled(window_));
}

// After Continue the run's state may be half-updated: its end saves nothing
// over the settings file that was good before the fault.
TEST_F(CrashGuardTest, AfterContinueTheSettingsAreNoLongerSaved) {
  FakePlatform fake;
  const Text cfg = u"/fake/bin/ohmbrook.cfg";
  fake.files.files[cfg] = "[General]\r\nTrayIcon=1\r\n";
  CommandLine command_line;
  AppState run(command_line);
  run.Log.SetupLogList(nullptr);
  run.Info.SetupInfoList(nullptr);
  ExchangeSettings(run, SettingsStore::Direction::Read);
  // Now differs from the file's TrayIcon=1, so a save that did take place would show in the
  // contents.
  run.Options.TrayIcon = 0;
  // Other tests in this process may have continued past faults of their own; they must not count
  // against this run.
  ASSERT_FALSE(WentPastFault(run));

  driver_.on_report = [](HWND report) { Press(report, IDOK); };
  SendMessageW(window_, kFaultMessage, 0, 0);
  ASSERT_EQ(driver_.reports, 1);
  EXPECT_TRUE(WentPastFault(run));
  const SettingsOutcome outcome = ExchangeSettings(run, SettingsStore::Direction::Save);
  // The save is left out and not reported as an error: neither written nor failed.
  EXPECT_FALSE(outcome.Written);
  EXPECT_FALSE(outcome.Failed);
  EXPECT_EQ(fake.files.Contents(cfg), "[General]\r\nTrayIcon=1\r\n");
}

TEST_F(CrashGuardTest, SecondFaultWhileTheReportIsOpenShowsNoSecondReport) {
  Text first_text, text_after;
  // Start at values the test does not expect, so the 0 and the 42 have to come from the calls.
  LRESULT second_result = -1, echo = 0;
  int open_reports = 0;
  driver_.on_report = [&](HWND report) {
    first_text = ReportText(report);
    // Sent from within the report's own message loop, so the guard is entered a second time while
    // the first fault is still being handled.
    second_result = SendMessageW(window_, kFaultMessage, 0, 0);
    open_reports = FindReports().count;
    echo = SendMessageW(window_, kEchoMessage, 0, 0);
    text_after = ReportText(report);
    Press(report, IDOK);
  };
  EXPECT_EQ(SendMessageW(window_, kFaultMessage, 0, 0), 0);
  EXPECT_EQ(driver_.reports, 1);
  EXPECT_EQ(second_result, 0);
  EXPECT_EQ(open_reports, 1);
  EXPECT_EQ(echo, 42);
  // The second fault must not overwrite the text on screen; the check for emptiness below rules
  // out two equal blanks.
  EXPECT_EQ(text_after, first_text);
  EXPECT_FALSE(first_text.empty());
}

TEST_F(CrashGuardTest, CopyExceptionPutsTheWholeReportOnTheClipboardAndStaysOpen) {
  Text text, clipboard;
  bool open_after_copy = false;
  // Starts at 1, so the 0 expected below has to come from the control.
  DWORD selection_end = 1;
  driver_.on_report = [&](HWND report) {
    // Emptied first, so the text found after the copy cannot be left over from earlier.
    if (OpenClipboard(report)) {
      EmptyClipboard();
      CloseClipboard();
    }
    text = ReportText(report);
    Press(report, IDC_CRASH_COPY);
    clipboard = ClipboardText();
    open_after_copy = IsWindow(report) && FindReports().count == 1;
    SendDlgItemMessageW(report, IDC_CRASH_REPORT, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selection_end));
    Press(report, IDOK);
  };
  EXPECT_EQ(SendMessageW(window_, kFaultMessage, 0, 0), 0);
  ASSERT_EQ(driver_.reports, 1);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(clipboard, text);
  EXPECT_TRUE(open_after_copy);
  EXPECT_EQ(selection_end, 0u) << "the selection is collapsed again";
}

TEST_F(CrashGuardTest, FaultInAModalDialogReturnsToTheDialogNotToTheWindow) {
  HWND owner = nullptr;
  driver_.on_report = [&](HWND report) {
    owner = GetWindow(report, GW_OWNER);
    Press(report, IDOK);
    // Posted to the report's owner, the dialog, whose loop takes it up after the report has
    // closed. If that loop had not survived, the dialog would not end this way.
    PostMessageW(owner, kEndDialogMessage, 0, 0);
  };
  g_faulting_dialog = nullptr;
  // The dialog's loop survives the fault and ends through its own message.
  EXPECT_EQ(SendMessageW(window_, kRunDialogMessage, 0, 0), 5);
  EXPECT_EQ(driver_.reports, 1);
  EXPECT_NE(owner, nullptr);
  EXPECT_EQ(owner, g_faulting_dialog);
  EXPECT_EQ(SendMessageW(window_, kEchoMessage, 0, 0), 42);
}

TEST_F(CrashGuardTest, FaultsOutsideTheProgramAreTakenWhenNothingElseHandlesThem) {
  // The runtime fault lies in a loaded module whose code can be read; the wild jump lands outside
  // every module, so the report has neither a name nor code bytes for it.
  const struct {
    UINT message;
    Text module;
    bool code_readable;
  } cases[] = {
      {kRuntimeFaultMessage, ModuleNameAt(reinterpret_cast<void*>(RuntimeWcslen())), true},
      {kWildJumpMessage, u"{Unknown}", false},
  };
  for (const auto& c : cases) {
    Text text;
    driver_.on_report = [&](HWND report) {
      text = ReportText(report);
      Press(report, IDOK);
    };
    // The driver is shared by both cases, so the count starts again for each.
    driver_.reports = 0;
    EXPECT_EQ(SendMessageW(window_, c.message, 0, 0), 0) << c.message;
    EXPECT_EQ(driver_.reports, 1) << c.message;
    EXPECT_NE(text.find(u" in module " + c.module + u"\r\n"), Text::npos) << ToUtf8(text);
    // Compares two truths: the section has data exactly where the case says the code is readable.
    EXPECT_EQ(text.find(u"Code Data: \r\n") == Text::npos, c.code_readable) << ToUtf8(text);
    EXPECT_EQ(text.find(u"Stack Data: \r\n"), Text::npos) << ToUtf8(text);
  }
  EXPECT_EQ(SendMessageW(window_, kEchoMessage, 0, 0), 42);
}

TEST_F(CrashGuardTest, ExceptionsHandledElsewhereAndOtherExceptionsPassOn) {
  // lstrlenW catches the bad pointer itself; debug output and C++ exceptions are no faults.
  EXPECT_EQ(SendMessageW(window_, kProbeMessage, 0, 0), 100);
  EXPECT_EQ(SendMessageW(window_, kNotFaultsMessage, 0, 0), 9);
  EXPECT_EQ(driver_.reports, 0);
}

constexpr wchar_t kAnswerVariable[] = L"OHM_CRASH_ANSWER";
constexpr wchar_t kReportFileVariable[] = L"OHM_CRASH_REPORT_FILE";

Text Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
  // When the buffer is too small the return value is the size needed, which is MAX_PATH or more,
  // so a value that does not fit counts as unset.
  return length > 0 && length < MAX_PATH ? Text(U(value)) : Text();
}

// Started by the test below in a process of its own: faults, saves the report
// and answers it as the variable says. The answer ends the process.
TEST(CrashGuardChild, DISABLED_FaultAndAnswer) {
  const Text answer = Environment(kAnswerVariable);
  const Text report_file = Environment(kReportFileVariable);
  // The name keeps the test out of ordinary runs; this check covers a run that includes disabled
  // tests without the parent's variables.
  if (answer.empty()) GTEST_SKIP() << "runs only as the child of CrashGuardTest.AnswersThatEndTheProcess";
  FaultingWindow object;
  HWND window = CreateFaultingWindow(object);
  ASSERT_NE(window, nullptr);
  ReportDriver driver;
  driver.on_report = [&](HWND report) {
    const Text text = ReportText(report);
    // Written before the answer is given, because the answer ends the process.
    FileSystem().ReplaceFileContents(report_file, ToUtf8(text));
    if (answer == u"terminate") {
      Press(report, IDCANCEL);
    } else if (answer == u"escape") {
      // Posted and not sent, since a dialog's loop recognises Escape as it takes messages from the
      // queue.
      PostMessageW(GetDlgItem(report, IDC_CRASH_REPORT), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    } else if (answer == u"close") {
      PostMessageW(report, WM_SYSCOMMAND, SC_CLOSE, 0);
    }  // any other answer leaves the report open until the driver's time-out
  };
  g_driver = &driver;
  // The cleanup leaves its mark where the parent looks for it.
  static Text cleaned;
  cleaned = report_file + u".cleaned";
  // A lambda without captures can be passed as a plain function, so the file name has to reach it
  // through the static above.
  SetTerminateCleanup([](void*) { FileSystem().ReplaceFileContents(cleaned, "cleaned"); }, nullptr);
  SetTimer(nullptr, 0, 30, DriveReport);
  SendMessageW(window, kFaultMessage, 0, 0);
  // Also reached when the time-out closes the report; 4 is distinct from the 1 that the parent
  // expects.
  ExitProcess(4);  // the answer did not end the process
}

TEST(CrashGuardProcessTest, AnswersThatEndTheProcessExitWithCodeOne) {
  const Text exe = FileSystem().ExecutablePath();
  for (const Text answer : {u"terminate", u"escape", u"close"}) {
    // The process id and the answer in the name keep parallel runs and the three cases apart.
    const Text report_file =
        FileSystem().TempFolder() + u"ohm-crash-" + UnsignedText(GetCurrentProcessId()) + u"-" + answer + u".txt";
    // A report left by an earlier run must not pass for one from this child.
    FileSystem().RemoveFile(report_file);
    Text command = u"\"" + exe +
                   u"\" --gtest_filter=CrashGuardChild.DISABLED_FaultAndAnswer --gtest_also_run_disabled_tests"
                   u" --gtest_brief=1";
    // Set in this process and inherited by the child, which gets no environment block of its own;
    // both are cleared straight after the start.
    SetEnvironmentVariableW(kAnswerVariable, W(answer));
    SetEnvironmentVariableW(kReportFileVariable, W(report_file));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    const BOOL started = CreateProcessW(W(exe), reinterpret_cast<wchar_t*>(command.data()), nullptr, nullptr, FALSE,
                                        0, nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableW(kAnswerVariable, nullptr);
    SetEnvironmentVariableW(kReportFileVariable, nullptr);
    ASSERT_TRUE(started) << GetLastError();

    // Longer than the driver's ten seconds, so a child whose report was not closed by its answer
    // still ends by itself, with 4.
    const DWORD waited = WaitForSingleObject(child.hProcess, 60000);
    // Ends a child that hangs, so that it does not outlive the test.
    if (waited != WAIT_OBJECT_0) TerminateProcess(child.hProcess, 99);
    DWORD exit_code = 0;
    GetExitCodeProcess(child.hProcess, &exit_code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << ToUtf8(answer);
    EXPECT_EQ(exit_code, 1u) << ToUtf8(answer);

    // The report was shown before the answer ended the process.
    std::string report;
    EXPECT_TRUE(FileSystem().ReadFile(report_file, report, 4096)) << ToUtf8(answer);
    // Searching backwards from position 0 can match at the very start and nowhere else.
    EXPECT_EQ(report.rfind("Exception C0000005 at address ", 0), 0u) << report;
    EXPECT_NE(report.find(" in module ohm_tests.exe\r\n"), std::string::npos) << report;
    FileSystem().RemoveFile(report_file);
    // What must not outlive the process went before it ended.
    EXPECT_TRUE(FileSystem().RemoveFile(report_file + u".cleaned")) << ToUtf8(answer);
  }
}

}  // namespace
}  // namespace ohm
