// Helper programs run without a window: what they say back, and a limit
// that ends one that does not finish.
#include "platform/win32/hidden_process_win32.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

Text SystemProgram(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return Text(U(folder)) + u"\\" + U(name);
}

TEST(HiddenProcessTest, StartFailureExitCodeAndTimeLimit) {
  const Text missing = SystemProgram(L"no-such-program.exe");
  const HiddenRun absent = RunHidden(missing, u"\"" + missing + u"\"", 5000);
  EXPECT_EQ(absent.Error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  const Text cmd = SystemProgram(L"cmd.exe");
  const HiddenRun ended = RunHidden(cmd, u"\"" + cmd + u"\" /c exit 3", 20000);
  EXPECT_EQ(ended.Error, 0u);
  EXPECT_FALSE(ended.TimedOut);
  EXPECT_EQ(ended.ExitCode, 3u);

  // "pause" waits for a key that never comes.
  const DWORD start = GetTickCount();
  const HiddenRun waiting = RunHidden(cmd, u"\"" + cmd + u"\" /c pause", 700);
  EXPECT_TRUE(waiting.TimedOut);
  EXPECT_LT(GetTickCount() - start, 10000u);
}

}  // namespace
}  // namespace ohm
