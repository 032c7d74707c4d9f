// The executable carries its icon, version and a manifest that selects
// Common Controls 6 (double-buffered list views need it).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../test_paths.h"
#include "res/resource_ids.h"
#include "res/version.h"

namespace {

// The cast relies on wchar_t being 16 bits wide on Windows. The characters are copied into the
// wstring within this one statement, so the result does not depend on how long the object from
// BinaryPath lives.
std::wstring ExePath() { return reinterpret_cast<const wchar_t*>(ohm::test::BinaryPath("Ohmbrook.exe").c_str()); }

TEST(ResourcesTest, ExecutableHasIconAndManifest) {
  // Mapped as data only: no code of the program runs and no imports are resolved, yet its
  // resources can be read.
  HMODULE exe = LoadLibraryExW(ExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr) << "cannot load " << GetLastError();
  EXPECT_NE(FindResourceW(exe, MAKEINTRESOURCEW(IDI_PROGRAM), RT_GROUP_ICON), nullptr);
  HRSRC manifest = FindResourceW(exe, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  auto* bytes = static_cast<const char*>(LockResource(LoadResource(exe, manifest)));
  // Resource data has no terminating null, so the length must come from SizeofResource.
  std::string text(bytes, SizeofResource(exe, manifest));
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
  FreeLibrary(exe);
}

TEST(ResourcesTest, ExecutableHasFileVersion) {
  std::wstring path = ExePath();
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  wchar_t* value = nullptr;
  UINT length = 0;
  // On success `value` points into `block`, which must therefore outlive the comparison.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\FileVersion",
                             reinterpret_cast<void**>(&value), &length));
  EXPECT_STREQ(value, L"" OHM_VERSION_TEXT);
}

}  // namespace
