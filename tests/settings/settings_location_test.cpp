// Where the settings file lives, and how a save ends.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/text_utils.h"
#include "gui/fault_aftermath.h"
#include "platform/fake/fake_platform.h"
#include "platform/profile_file.h"
#include "settings/settings_store.h"

namespace ohm {
namespace {

// The user's settings file in the folder, as the build names it.
Text InFolder(const char16_t* folder) { return Text(folder) + kPathSeparator + kUserSettingsFileName; }

// Whether the bytes of a saved file (UTF-16LE) hold the text.
bool Holds(const std::string& bytes, TextView text) {
  // Each UTF-16 unit becomes two bytes, the low one first, to match the file: T (0x54) turns into
  // 54 00.
  std::string units;
  for (char16_t unit : text) {
    units += static_cast<char>(unit & 0xFF);
    units += static_cast<char>(unit >> 8);
  }
  return bytes.find(units) != std::string::npos;
}

// The .cfg takes the program's own name: battery.exe looks for battery.cfg, with the extension
// replaced, while ohmbrook, which has none, gets .cfg added. Only the existence of that file
// decides between the two places; the user's folder need not exist.
TEST(SettingsLocationTest, ACfgBesideTheProgramWinsOverTheUsersFolder) {
  struct Case {
    const char16_t* exe;
    const char16_t* existing;  // a file or folder that exists; may be null
    const char16_t* user_folder;
    Text expected;
  };
  const Case cases[] = {
      // Installed: the user's folder, whether it exists yet or not.
      {u"C:\\Program Files\\Ohmbrook\\Ohmbrook.exe", nullptr, u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook",
       InFolder(u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook")},
      {u"/usr/bin/ohmbrook", nullptr, u"/home/u/.config/ohmbrook", InFolder(u"/home/u/.config/ohmbrook")},
      {u"/usr/bin/ohmbrook", nullptr, u"/home/u/.config/ohmbrook/",
       Text(u"/home/u/.config/ohmbrook/") + kUserSettingsFileName},  // no second separator
      // Portable: the .cfg beside the program, named after it.
      {u"C:\\Program Files\\Ohmbrook\\Ohmbrook.exe", u"C:\\Program Files\\Ohmbrook\\Ohmbrook.cfg",
       u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook", u"C:\\Program Files\\Ohmbrook\\Ohmbrook.cfg"},
      {u"D:\\Tools\\battery.exe", u"D:\\Tools\\battery.cfg", u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook",
       u"D:\\Tools\\battery.cfg"},
      {u"/home/u/.local/bin/ohmbrook", u"/home/u/.local/bin/ohmbrook.cfg", u"/home/u/.config/ohmbrook",
       u"/home/u/.local/bin/ohmbrook.cfg"},
      // Another program's name beside it makes no portable install of this one.
      {u"D:\\Tools\\battery.exe", u"D:\\Tools\\Ohmbrook.cfg", u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook",
       InFolder(u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook")},
      // No folder for the user: beside the program after all.
      {u"C:\\Program Files\\Ohmbrook\\Ohmbrook.exe", nullptr, u"", u"C:\\Program Files\\Ohmbrook\\Ohmbrook.cfg"},
      {u"/usr/bin/ohmbrook", nullptr, u"", u"/usr/bin/ohmbrook.cfg"},
  };
  for (const Case& c : cases) {
    // SettingsFilePath takes no arguments and follows the fake platform, so each case gets a new
    // one and no file of an earlier case can sway the choice.
    FakePlatform fake;
    fake.files.executable_path = c.exe;
    fake.files.user_settings_folder = c.user_folder;
    // An entry in the map is what makes the file exist for the fake.
    if (c.existing) fake.files.files[c.existing] = "[General]\r\n";
    EXPECT_EQ(SettingsFilePath(), c.expected) << ToUtf8(c.exe) << " " << (c.existing ? ToUtf8(c.existing) : "");
  }
}

// Tests of a whole save in the user's folder. Only /home and /home/u exist at the start, so a save
// has to make both .config and ohmbrook below them. The platform outlives the single runs, which
// lets one run read what another wrote.
class SettingsSaveTest : public testing::Test {
 protected:
  SettingsSaveTest() {
    platform_.files.user_settings_folder = u"/home/u/.config/ohmbrook";
    platform_.files.folders = {u"/home", u"/home/u"};
  }
  // Stands for a new start of the program: the state is new, while the files and folders in
  // platform_ stay as they are. The lists are set up without a control.
  std::unique_ptr<AppState> NewRun() {
    auto state = std::make_unique<AppState>(command_line_);
    state->Log.SetupLogList(nullptr);
    state->Info.SetupInfoList(nullptr);
    return state;
  }

  const Text user_file_ = InFolder(u"/home/u/.config/ohmbrook");
  FakePlatform platform_;
  CommandLine command_line_;
};

TEST_F(SettingsSaveTest, TheFirstSaveMakesTheUsersFolderAndTheNextRunReadsIt) {
  auto run = NewRun();
  // Nothing is there to read yet. A missing file must not block the Save that follows.
  ExchangeSettings(*run, SettingsStore::Direction::Read);
  run->Options.TrayIcon = 1;
  const SettingsOutcome saved = ExchangeSettings(*run, SettingsStore::Direction::Save);
  EXPECT_TRUE(saved.Written);
  EXPECT_FALSE(saved.Failed);
  EXPECT_EQ(saved.Path, user_file_);
  EXPECT_EQ(platform_.files.folders.count(u"/home/u/.config"), 1u);
  EXPECT_EQ(platform_.files.folders.count(u"/home/u/.config/ohmbrook"), 1u);
  EXPECT_TRUE(Holds(platform_.files.Contents(user_file_), u"TrayIcon=1\r\n"));
  // The save must not also leave a file beside the program, as the next start would then take that
  // one for a portable install.
  EXPECT_EQ(platform_.files.files.count(u"/fake/bin/ohmbrook.cfg"), 0u);

  auto next = NewRun();
  ExchangeSettings(*next, SettingsStore::Direction::Read);
  EXPECT_EQ(next->Options.TrayIcon, 1);
}

TEST_F(SettingsSaveTest, APortableInstallKeepsItsFileBesideTheProgram) {
  platform_.files.files[u"/fake/bin/ohmbrook.cfg"] = "[General]\r\nTrayIcon=1\r\n";
  auto run = NewRun();
  ExchangeSettings(*run, SettingsStore::Direction::Read);
  EXPECT_EQ(run->Options.TrayIcon, 1);
  // Changes a second option, so the check below can tell a new save from the planted file.
  run->Options.ShowGridLines = 1;
  const SettingsOutcome saved = ExchangeSettings(*run, SettingsStore::Direction::Save);
  EXPECT_TRUE(saved.Written);
  EXPECT_EQ(saved.Path, u"/fake/bin/ohmbrook.cfg");
  EXPECT_TRUE(Holds(platform_.files.Contents(u"/fake/bin/ohmbrook.cfg"), u"ShowGridLines=1\r\n"));
  EXPECT_EQ(platform_.files.folders.count(u"/home/u/.config"), 0u);  // nothing made for the user
  EXPECT_EQ(platform_.files.files.count(user_file_), 0u);
}

TEST_F(SettingsSaveTest, AFailedSaveNamesTheFileAndTheError) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; the user's file is
    // handed to them instead.
    void (*fail)(FakeFiles& files, const Text& user_file);
    int error;
  };
  const Case cases[] = {
      {"a folder that cannot be made",
       [](FakeFiles& files, const Text&) { files.FailCreate(u"/home/u/.config", 13); }, 13},
      {"a file that cannot be replaced",
       [](FakeFiles& files, const Text& user_file) { files.FailReplace(user_file, 28); }, 28},
  };
  for (const Case& c : cases) {
    // The platform is shared by the cases. Without this the folder of the first case would still
    // fail with 13 in the second, where 28 is expected.
    platform_.files.ClearFailures();
    c.fail(platform_.files, user_file_);
    auto run = NewRun();
    const SettingsOutcome saved = ExchangeSettings(*run, SettingsStore::Direction::Save);
    EXPECT_FALSE(saved.Written) << c.what;
    EXPECT_TRUE(saved.Failed) << c.what;
    EXPECT_EQ(saved.Path, user_file_) << c.what;
    EXPECT_EQ(saved.Error, c.error) << c.what;
    // A failed save leaves no file under the final name, not even a partial one.
    EXPECT_EQ(platform_.files.files.count(user_file_), 0u) << c.what;
  }
}

// A skipped save has both Written and Failed false, so a caller that wants to report an error must
// look at Failed and not at a missing Written.
TEST_F(SettingsSaveTest, SavesSkippedOnPurposeAreNoFailures) {
  const std::string too_large = "[General]\r\n" + std::string(kMaxProfileFileBytes, ';');
  for (const bool disabled : {true, false}) {
    // The disabled run gets a readable file, so only the setting can stop its save; the other run
    // gets one over the size limit, so only the failed Read can.
    platform_.files.files[user_file_] = disabled ? "[General]\r\nTrayIcon=1\r\n" : too_large;
    const std::string before = platform_.files.Contents(user_file_);
    auto run = NewRun();
    run->SettingsDisabled = disabled;
    ExchangeSettings(*run, SettingsStore::Direction::Read);  // the too large file: unreadable
    const SettingsOutcome skipped = ExchangeSettings(*run, SettingsStore::Direction::Save);
    EXPECT_FALSE(skipped.Written) << disabled;
    EXPECT_FALSE(skipped.Failed) << disabled;
    EXPECT_EQ(platform_.files.Contents(user_file_), before) << disabled;
  }
}

// A fault gone past leaves the run's state suspect: it is never saved, while
// a run whose state was made afterwards saves as usual.
TEST_F(SettingsSaveTest, NothingIsSavedOnceTheRunWentPastAFault) {
  platform_.files.files[user_file_] = "[General]\r\nTrayIcon=1\r\n";
  auto run = NewRun();
  ExchangeSettings(*run, SettingsStore::Direction::Read);
  // Makes the state differ from the file; a save that went through by mistake would show as
  // TrayIcon=0.
  run->Options.TrayIcon = 0;
  // The fault is noted without naming a run. WentPastFault then tells the states apart by whether
  // they were made before or after it, so the order of NewRun and this call is what the test is
  // about.
  NoteContinuedFault();
  EXPECT_TRUE(WentPastFault(*run));
  const SettingsOutcome refused = ExchangeSettings(*run, SettingsStore::Direction::Save);
  EXPECT_FALSE(refused.Written);
  EXPECT_FALSE(refused.Failed);
  EXPECT_EQ(platform_.files.Contents(user_file_), "[General]\r\nTrayIcon=1\r\n");

  // Made after the fault in the same process, so it counts as unharmed. It saves without a Read
  // first, which is allowed.
  auto later = NewRun();
  EXPECT_FALSE(WentPastFault(*later));
  EXPECT_TRUE(ExchangeSettings(*later, SettingsStore::Direction::Save));
}

}  // namespace
}  // namespace ohm
