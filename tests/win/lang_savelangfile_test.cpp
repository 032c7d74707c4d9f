// Ohmbrook.exe /savelangfile, run in a folder of its own.
#include <windows.h>

#include <string>
#include <vector>

#include "../lang/lang_test_support.h"

namespace ohm::test {
namespace {

class LangSaveLanguageFile : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder_ = std::wstring(temp) + L"ohm_savelang_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder_.c_str(), nullptr);
    exe_ = folder_ + L"\\Ohmbrook.exe";
    language_file_ = folder_ + L"\\Ohmbrook_lng.ini";
    ASSERT_TRUE(CopyFileW(reinterpret_cast<const wchar_t*>(BinaryPath("Ohmbrook.exe").c_str()), exe_.c_str(), FALSE));
  }
  // The files go first, since RemoveDirectoryW only removes an empty folder.
  void TearDown() override {
    DeleteFileW(language_file_.c_str());
    DeleteFileW(exe_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  // Gives the program's exit code, or the start error with the top bit set: error 2 becomes
  // 0x80000002. A failed start can therefore never look like exit code 0.
  DWORD Run() {
    // CreateProcessW may write into the command line, so it is a modifiable string of this
    // function.
    std::wstring command = L"\"" + exe_ + L"\" /savelangfile";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe_.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                        &startup, &process)) {
      return GetLastError() | 0x80000000u;
    }
    // After a minute without an end, the exit code read below is STILL_ACTIVE, 259, and the test's
    // comparison with 0 fails.
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  }

  // A missing file yields a marker text, so the comparison fails with a readable reason.
  std::string Written() {
    HANDLE file = CreateFileW(language_file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return DecodedText(bytes);
  }

  std::wstring folder_;
  std::wstring exe_;
  std::wstring language_file_;
};

// Menus and dialogs from the resources, the crash dialog left out, the
// version from the version resource; a second run changes nothing.
TEST_F(LangSaveLanguageFile, WritesTheWholeFile) {
  ASSERT_EQ(Run(), 0u);
  const std::string first = Written();
  EXPECT_EQ(first, GoldenLanguageFile());
  ASSERT_EQ(Run(), 0u);
  EXPECT_EQ(Written(), first);
}

}  // namespace
}  // namespace ohm::test
