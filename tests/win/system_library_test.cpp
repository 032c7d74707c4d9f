// System libraries come from the system folder even when a copy of the same
// name lies beside the program, where the default search would look first.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/system_library_win32.h"
#include "res/resource_ids.h"

namespace ohm {
namespace {

// A system DLL that the test process has no reason to load by itself.
constexpr wchar_t kName[] = L"mapi32.dll";

class SystemLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    ASSERT_TRUE(length > 0 && length < MAX_PATH);
    planted_ = self;
    planted_.resize(planted_.rfind(L'\\') + 1);
    planted_ += kName;
    // The test program itself stands in for a planted DLL: it carries the program's resources.
    ASSERT_TRUE(CopyFileW(self, planted_.c_str(), FALSE)) << GetLastError();
  }
  void TearDown() override { DeleteFileW(planted_.c_str()); }

  static bool IsPlanted(HMODULE module) {
    return FindResourceW(module, MAKEINTRESOURCEW(IDR_ACCELERATORS), MAKEINTRESOURCEW(9)) != nullptr;
  }

  std::wstring planted_;
};

TEST_F(SystemLibraryTest, PlantedCopyBesideTheProgramIsPassedOver) {
  HMODULE naive = LoadLibraryExW(kName, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(naive, nullptr);
  EXPECT_TRUE(IsPlanted(naive)) << "the default search should reach the planted copy";
  FreeLibrary(naive);

  struct Way {
    const char* name;
    HMODULE (*load)(const wchar_t*, DWORD);
  } ways[] = {{"search flags", [](const wchar_t* name, DWORD flags) { return LoadSystemLibrary(name, flags); }},
              {"full path", LoadSystemLibraryByPath}};
  for (const Way& way : ways) {
    HMODULE module = way.load(kName, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << way.name << ": " << GetLastError();
    EXPECT_FALSE(IsPlanted(module)) << way.name;
    FreeLibrary(module);
  }
}

TEST_F(SystemLibraryTest, ByPathTakesAModuleAlreadyLoadedByName) {
  // comctl32 version 6 came in side by side through the manifest, not from the system folder.
  HMODULE loaded = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(loaded, nullptr);
  HMODULE module = LoadSystemLibraryByPath(L"comctl32.dll", 0);
  EXPECT_EQ(module, loaded);
  if (module) FreeLibrary(module);
}

TEST_F(SystemLibraryTest, MissingLibraryFailsWithTheSystemsError) {
  EXPECT_EQ(LoadSystemLibrary(L"ohm-no-such-library.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadSystemLibraryByPath(L"ohm-no-such-library.dll", 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
}  // namespace ohm
