// The language tests read the program's resources from Ohmbrook.exe, loaded as
// an image of data: the test binary carries none.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "../test_paths.h"
#include "lang/translate_win32.h"

namespace ohm::test {

class ProgramResources : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    module_ = LoadLibraryExW(W(BinaryPath("Ohmbrook.exe")), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    SetResourceModule(module_);
  }
  static void TearDownTestSuite() {
    SetResourceModule(nullptr);
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(module_, nullptr) << "cannot load Ohmbrook.exe"; }

  static inline HMODULE module_ = nullptr;
};

}  // namespace ohm::test
