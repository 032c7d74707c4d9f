// Ohmbrook.exe started the way a scheduled job or a service may start it:
// with standard error but no standard output. "" then names no place to
// write to, and the run ends at once with exit code 2 (a shell cannot stand
// for this under Wine: a closed descriptor comes through as some other file).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "../test_paths.h"

namespace ohm::test {
namespace {

class UsageWithoutOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring stem = std::wstring(temp) + L"ohm_usage_" + std::to_wstring(GetCurrentProcessId());
    error_path_ = stem + L".err";
    output_path_ = stem + L".out";
  }
  void TearDown() override {
    DeleteFileW(error_path_.c_str());
    DeleteFileW(output_path_.c_str());
  }

  static HANDLE Inheritable(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  }
  static std::string Contents(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
  }

  // The exit code; a run that is still going after a minute (a window
  // waiting for a user) is ended and counts as STILL_ACTIVE.
  DWORD Run(const wchar_t* arguments, bool with_output) {
    const std::wstring exe(reinterpret_cast<const wchar_t*>(BinaryPath("Ohmbrook.exe").c_str()));
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = Inheritable(error_path_);
    startup.hStdOutput = with_output ? Inheritable(output_path_) : nullptr;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    CloseHandle(startup.hStdError);
    if (startup.hStdOutput) CloseHandle(startup.hStdOutput);
    if (!started) return GetLastError() | 0x80000000u;
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &code);
    } else {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 10000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  }

  std::wstring error_path_;
  std::wstring output_path_;
};

TEST_F(UsageWithoutOutputTest, EmptyFileNameIsAUsageError) {
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"/stab \"\"", "/stab \"\": there is no standard output to write to."},
      {L"/sjson \"\" /nosort", "/sjson \"\": there is no standard output to write to."},
      {L"/schart \"\"", "/schart \"\": there is no standard output to write to."},
  };
  for (const auto& [arguments, says] : cases) {
    EXPECT_EQ(Run(arguments, false), 2u);
    const std::string error = Contents(error_path_);
    EXPECT_NE(error.find(says), std::string::npos) << error;
    EXPECT_NE(error.find("\r\nUsage: Ohmbrook [options]\r\n"), std::string::npos) << error;
  }
}

TEST_F(UsageWithoutOutputTest, WithStandardOutputTheReportGoesThere) {
  EXPECT_EQ(Run(L"/stab \"\"", true), 0u) << Contents(error_path_);
  EXPECT_EQ(Contents(output_path_).rfind("\xFF\xFE", 0), 0u) << "a UTF-16 report";
}

}  // namespace
}  // namespace ohm::test
