// Where the Windows program keeps its settings, and the word it says when
// they cannot be saved.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "app/app_state_win32.h"
#include "core/text_utils.h"
#include "gui/error_box_win32.h"
#include "gui/fault_aftermath.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "platform/win32/files_win32.h"

namespace ohm {
namespace {

Text Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
  // A value that does not fit makes the call return the size it needs, which is at least MAX_PATH,
  // so an unset variable and an overlong one both give an empty text.
  return length > 0 && length < MAX_PATH ? Text(U(value), length) : Text();
}

// Sets an environment variable for the test's lifetime; null removes it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const wchar_t* name, const wchar_t* value) : name_(name) {
    // The old value has to be read before the next line replaces it.
    had_ = GetEnvironmentVariableW(name, saved_, MAX_PATH) > 0;
    SetEnvironmentVariableW(name, value);
  }
  ~ScopedEnvironment() { SetEnvironmentVariableW(name_, had_ ? saved_ : nullptr); }

 private:
  // Only the pointer is kept and the destructor uses it again, so the name must outlive this
  // object; the tests pass literals.
  const wchar_t* name_;
  wchar_t saved_[MAX_PATH] = {};
  // Tells the destructor whether to put `saved_` back or to remove the variable by passing null.
  bool had_ = false;
};

TEST(SettingsFolderTest, IsOhmbrookInTheRoamingApplicationData) {
  // Removed for this test, so that an override set on the developer's machine cannot redirect the
  // folder being checked.
  ScopedEnvironment no_override(L"OHMBROOK_STATE_DIR", nullptr);
  const Text app_data = Environment(L"APPDATA");
  ASSERT_FALSE(app_data.empty());
  Win32Files files;
  EXPECT_EQ(files.UserSettingsFolder(), app_data + u"\\Ohmbrook");
}

#ifdef OHMBROOK_TEST_HOOKS
// The program's own executable has no .cfg beside it: its settings go to the
// user's folder, which the first save makes, two levels deep here.
TEST(SettingsFolderTest, TheFirstSaveMakesTheFolderOnDisk) {
  const Text exe = FileSystem().ExecutablePath();
  ASSERT_FALSE(FileSystem().Exists(ReplaceExtension(exe, u".cfg")));
  const Text top = FileSystem().TempFolder() + u"ohm-state-" + UnsignedText(GetCurrentProcessId());
  const Text folder = top + u"\\Roaming\\Ohmbrook";
  const Text file = folder + u"\\Ohmbrook.cfg";
  ScopedEnvironment state_dir(L"OHMBROOK_STATE_DIR", W(folder));
  // Asserted before anything is saved: if the override were not followed, the test would stop here
  // instead of writing to the user's real settings.
  ASSERT_EQ(Win32Files().UserSettingsFolder(), folder);

  CommandLine command_line;
  {
    // The saving run is destroyed before the next one is made. The two share nothing here but the
    // command line and the file on disk.
    AppState run(command_line);
    run.Log.SetupLogList(nullptr);
    run.Info.SetupInfoList(nullptr);
    run.Options.ShowGridLines = 1;
    const SettingsOutcome saved = ExchangeSettings(run, SettingsStore::Direction::Save);
    EXPECT_TRUE(saved.Written) << saved.Error;
    EXPECT_EQ(saved.Path, file);
  }
  {
    AppState next(command_line);
    next.Log.SetupLogList(nullptr);
    next.Info.SetupInfoList(nullptr);
    ExchangeSettings(next, SettingsStore::Direction::Read);
    EXPECT_EQ(next.Options.ShowGridLines, 1);
  }
  // RemoveDirectoryW takes only empty folders, so the order runs from the file outwards. Each
  // success also shows that the save left nothing else behind in that folder.
  EXPECT_TRUE(DeleteFileW(W(file)));
  EXPECT_TRUE(RemoveDirectoryW(W(folder)));
  EXPECT_TRUE(RemoveDirectoryW(W(top + u"\\Roaming")));
  EXPECT_TRUE(RemoveDirectoryW(W(top)));
}
#endif

// Global because the message box hook is a plain function with no context argument; SetUp empties
// it for each test.
std::vector<Text> g_boxes;

// Takes the place of the real box, which would wait for a user. It keeps "caption|text" and
// answers as if OK were pressed.
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  g_boxes.push_back(Text(U(caption)) + u"|" + U(text));
  return IDOK;
}

// Runs the save against fake files and a recorded message box. The fake folders reach down to
// Roaming but leave out Ohmbrook, so the settings folder does not exist yet when a test begins.
class SaveSettingsOrSayTest : public testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    SetMessageBoxHook(RecordBox);
    platform_.files.user_settings_folder = u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook";
    platform_.files.folders = {u"C:", u"C:\\Users", u"C:\\Users\\u", u"C:\\Users\\u\\AppData",
                               u"C:\\Users\\u\\AppData\\Roaming"};
  }
  // The hook outlasts the fixture unless it is taken out, and later tests would then have their
  // boxes recorded here.
  void TearDown() override { SetMessageBoxHook(nullptr); }
  // Each AppState stands for one run of the program; a second one is how a test starts a new run
  // within the same process.
  std::unique_ptr<AppState> NewRun() {
    auto state = std::make_unique<AppState>(command_line_);
    state->Log.SetupLogList(nullptr);
    state->Info.SetupInfoList(nullptr);
    return state;
  }

  const Text file_ = u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook\\Ohmbrook.cfg";
  FakePlatform platform_;
  CommandLine command_line_;
};

TEST_F(SaveSettingsOrSayTest, AFailedSaveIsShownOncePerRunWithTheFileAndTheError) {
  platform_.files.FailReplace(file_, ERROR_ACCESS_DENIED);
  auto run = NewRun();
  EXPECT_TRUE(SaveSettingsOrSay(*run, nullptr).Failed);
  ASSERT_EQ(g_boxes.size(), 1u);
  // ERROR_ACCESS_DENIED is 5, hence the number in the expected text.
  const Text expected = u"Error|The settings could not be saved to " + file_ + u".\r\n\r\nError 5: " +
                        GetErrorText(ERROR_ACCESS_DENIED);
  EXPECT_EQ(g_boxes[0], expected);
  SaveSettingsOrSay(*run, nullptr);  // the end of the session, then the window's end
  EXPECT_EQ(g_boxes.size(), 1u);

  // A new run reports again, which brings the count to 2. Once the failure is cleared, the same
  // run saves normally: having reported an error does not stop later attempts, and success adds no
  // box.
  auto next = NewRun();
  SaveSettingsOrSay(*next, nullptr);
  EXPECT_EQ(g_boxes.size(), 2u);
  platform_.files.ClearFailures();
  EXPECT_TRUE(SaveSettingsOrSay(*next, nullptr).Written);
  EXPECT_EQ(g_boxes.size(), 2u);
}

TEST_F(SaveSettingsOrSayTest, AFolderThatCannotBeMadeIsShownToo) {
  // Here the failure comes one step earlier, at making the folder, yet the message must still name
  // the settings file.
  platform_.files.FailCreate(u"C:\\Users\\u\\AppData\\Roaming\\Ohmbrook", ERROR_ACCESS_DENIED);
  auto run = NewRun();
  SaveSettingsOrSay(*run, nullptr);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find(file_ + u".\r\n\r\nError 5: "), Text::npos);
}

TEST_F(SaveSettingsOrSayTest, SavesSkippedOnPurposeSayNothing) {
  // Existing contents let the last check show that neither call touched the file.
  platform_.files.files[file_] = "[General]\r\nTrayIcon=1\r\n";
  auto disabled = NewRun();
  disabled->SettingsDisabled = true;
  auto past_fault = NewRun();
  NoteContinuedFault();
  platform_.files.FailReplace(file_, ERROR_ACCESS_DENIED);  // a save would fail, were it tried
  EXPECT_FALSE(SaveSettingsOrSay(*disabled, nullptr).Failed);
  EXPECT_FALSE(SaveSettingsOrSay(*past_fault, nullptr).Failed);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(platform_.files.Contents(file_), "[General]\r\nTrayIcon=1\r\n");
}

}  // namespace
}  // namespace ohm
