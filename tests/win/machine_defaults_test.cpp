// The administrator's metrics file, as the installer writes it under HKLM.
#include <windows.h>

#include <gtest/gtest.h>

#include "settings/machine_defaults_win32.h"

namespace ohm::test {
namespace {

// Writes the metrics file's path into the real HKLM branch, lets ReadMachineDefaults fill options
// from it and checks the result for a missing, an empty and a set value. Each case starts with
// fresh options, so nothing carries over from the one before.
class MachineDefaultsTest : public testing::Test {
 protected:
  void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Ohmbrook"); }
  static void Store(const wchar_t* value) {
    // The size is in bytes and includes the terminator, so an empty string is stored as 2 bytes.
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Ohmbrook", L"MetricsFile", REG_SZ, value,
                              static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
};

TEST_F(MachineDefaultsTest, TheInstallersValueTurnsTheMetricsFileOn) {
  // Makes the first case start without the key, whatever was there.
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Ohmbrook");
  AppOptions none;
  ReadMachineDefaults(none);
  EXPECT_EQ(none.WriteMetricsFile, 0);
  EXPECT_TRUE(none.MetricsFilename.empty());

  Store(L"");  // a property set to nothing
  AppOptions empty;
  ReadMachineDefaults(empty);
  EXPECT_EQ(empty.WriteMetricsFile, 0);

  Store(L"C:\\Program Files\\windows_exporter\\textfile_inputs\\ohmbrook.prom");
  AppOptions set;
  ReadMachineDefaults(set);
  EXPECT_EQ(set.WriteMetricsFile, 1);
  EXPECT_EQ(set.MetricsFilename, u"C:\\Program Files\\windows_exporter\\textfile_inputs\\ohmbrook.prom");
}

}  // namespace
}  // namespace ohm::test
