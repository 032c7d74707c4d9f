// The window's battery history: its reads recorded, the health page filled
// from the ledger, its chart, and the import of Windows' own report.
#include "main_window_fixture.h"

#include <string>

#include "lang/translate_win32.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

bool Contains(const Text& text, TextView part) { return text.find(part) != Text::npos; }

// A file that cannot be opened gives the same empty string as an empty one. Sharing for writing
// lets the ledger be read while another handle has it open for writing.
std::string FileBytes(const Text& path) {
  std::string bytes;
  HANDLE file = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

// With FILE_APPEND_DATA alone the bytes go to the end of the file, wherever that is by then. The
// file is made when missing, but its folder must exist.
void AppendBytes(const Text& path, const std::string& bytes) {
  HANDLE file = CreateFileW(W(path), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// TakeBox is a plain function with nowhere to keep state, so the text lives in a static. It
// outlasts a test and has to be cleared before use.
Text& BoxText() {
  static Text text;
  return text;
}

// Stands in for MessageBoxW and answers OK at once, where a real box would hold up the run. A
// second box overwrites the text of the first.
int WINAPI TakeBox(HWND, LPCWSTR text, LPCWSTR, UINT) {
  BoxText() = U(text);
  return IDOK;
}

// Keeps the ledger in a subfolder named through OHMBROOK_STATE_DIR. Tests can thus write history
// lines with AppendBytes before Open, for the window to find at its start.
class MainWindowHealthTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The base comes first because it sets folder_, from which the paths below are made.
    MainWindowTest::SetUp();
    state_folder_ = folder_ + u"\\state";
    CreateDirectoryW(W(state_folder_), nullptr);
    DeleteFileW(W(Ledger()));
    SetEnvironmentVariableW(L"OHMBROOK_STATE_DIR", W(state_folder_));
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    // A null value removes the variable, so that later tests in this process do not inherit the
    // folder.
    SetEnvironmentVariableW(L"OHMBROOK_STATE_DIR", nullptr);
    DeleteFileW(W(Ledger()));
    RemoveDirectoryW(W(state_folder_));
  }
  Text Ledger() { return state_folder_ + u"\\battery-history.tsv"; }
  void PressKey(WORD key) {
    HACCEL accelerators = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
    MSG message{hwnd_, WM_KEYDOWN, key, 0, 0, {}};
    // TranslateAcceleratorW looks the key up in the program's own table and sends the WM_COMMAND
    // itself. It returns zero for a key without an entry, so this also checks that the key is
    // bound.
    ASSERT_TRUE(TranslateAcceleratorW(hwnd_, accelerators, &message));
    Pump();
  }

  Text state_folder_;
};

TEST_F(MainWindowHealthTest, TheWindowsReadsReachTheLedgerAndF6ShowsItsBatteries) {
  AppendBytes(Ledger(), "2025-03-01\tLGC\tOld Pack\tS9\t57000\t51000\t310\tLION\n"
                        "2025-09-01\tLGC\tOld Pack\tS9\t57000\t49000\t420\tLION\n");
  Open(u"/nosaveload");
  // The first read left a line for each of the two packs.
  const std::string ledger = FileBytes(Ledger());
  // The empty field after the name is the one that holds S9 in the lines above.
  EXPECT_NE(ledger.find("\tMain Pack\t\t80000\t78000\t"), std::string::npos) << ledger;
  EXPECT_NE(ledger.find("\tBay Pack\t\t50160\t45600\t"), std::string::npos) << ledger;

  PressKey(VK_F6);
  EXPECT_EQ(state_->Options.DisplayMode, 3);
  EXPECT_TRUE(IsWindowVisible(window_->HealthView()));
  EXPECT_FALSE(IsWindowVisible(window_->InfoView()));
  EXPECT_FALSE(IsWindowVisible(window_->LogView()));
  EXPECT_TRUE(MenuChecked(IDM_SHOW_HEALTH));
  EXPECT_FALSE(MenuChecked(IDM_SHOW_LOG));
  EXPECT_TRUE(ToolbarChecked(IDM_SHOW_HEALTH));
  EXPECT_FALSE(ToolbarChecked(IDM_SHOW_INFO));
  HWND page = window_->HealthView();
  // The two lines of S9 make one row; the window's own packs are the other two.
  ASSERT_EQ(Rows(page), 3);
  const int old = FindRow(page, u"Old Pack");
  ASSERT_GE(old, 0);
  EXPECT_TRUE(Contains(RowText(page, old), u"Old Pack|LGC|S9|Lithium Ion|"));
  // The row takes the later line's 49000 and 420, with 49000 / 57000 giving 86.0 percent. The 2
  // equals the number of its lines.
  EXPECT_TRUE(Contains(RowText(page, old), u"|57,000|49,000|86.0|420|2|"));
  Command(IDM_DESELECT_ALL, 1);
  EXPECT_EQ(StatusText(), u"3 item(s)");
  EXPECT_TRUE(MenuEnabled(IDM_HEALTH_CHART));
  EXPECT_FALSE(MenuEnabled(IDM_HTML_CHART));

  // F5 reads the ledger again.
  AppendBytes(Ledger(), "2025-09-01\tSNY\tSpare\tS1\t50000\t45000\t3\tLiP\n");
  PressKey(VK_F5);
  EXPECT_EQ(Rows(page), 4);
  EXPECT_GE(FindRow(page, u"Spare"), 0);
  PressKey(VK_F7);
  EXPECT_FALSE(IsWindowVisible(page));
  EXPECT_TRUE(IsWindowVisible(window_->InfoView()));
}

TEST_F(MainWindowHealthTest, DisplayModeOfTheSettingsFileChoosesThePage) {
  const struct {
    const char* Mode;
    // Mode 7 is outside the known pages and falls back to the log.
    int View;  // 0 log, 1 information, 2 health
  } cases[] = {{"2", 0}, {"3", 2}, {"7", 0}};
  for (const auto& c : cases) {
    const std::string settings = std::string("[General]\r\nDisplayMode=") + c.Mode + "\r\n";
    Open(u"", settings.c_str());
    const HWND views[] = {window_->LogView(), window_->InfoView(), window_->HealthView()};
    for (int v = 0; v < 3; ++v) EXPECT_EQ(IsWindowVisible(views[v]) != 0, v == c.View) << c.Mode << " " << v;
    // Closing the window may write the settings file, but Open replaces it for the next case. The
    // window goes before the state it was built on.
    window_.reset();
    state_.reset();
  }
}

TEST_F(MainWindowHealthTest, ThePagesSortAndColumnsLiveInTheSettingsFile) {
  AppendBytes(Ledger(), "2025-03-01\tLGC\tAlpha\tS1\t57000\t51000\t310\tLION\n"
                        "2025-03-01\tLGC\tOmega\tS2\t57000\t50000\t310\tLION\n");
  Open(u"", "[General]\r\nDisplayMode=3\r\nHealthSort=4096\r\nAutoUpdateLog=0\r\nBatInfoRefreshTime=0\r\n");
  HWND page = window_->HealthView();
  ASSERT_GE(Rows(page), 2);
  // By name, descending (the window's own two packs come between).
  EXPECT_EQ(FindRow(page, u"Omega"), 0);
  // The order is Omega, Main Pack, Bay Pack, Alpha, so Alpha stands at 3 of 4 rows.
  EXPECT_EQ(FindRow(page, u"Alpha"), Rows(page) - 1);
  SendMessageW(page, LVM_SETCOLUMNWIDTH, 1, 77);
  window_.reset();  // saves the settings
  const std::string bytes = FileBytes(SettingsPath());  // UTF-16LE
  Text saved;
  // Joins two bytes to one character, low byte first: 4D 00 gives 0x004D. Without the casts a byte
  // above 7F could be negative and spoil the upper bits.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    saved += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  EXPECT_TRUE(Contains(saved, u"HealthSort=4096"));
  // A column takes four bytes, two for the width and two for the position, low byte first: 82 00
  // 00 00 is 0x82 = 130 at 0.
  EXPECT_TRUE(Contains(saved, u"HealthColumns=82 00 00 00 4D 00 01 00 "));  // 130 at 0, 77 at 1
}

TEST_F(MainWindowHealthTest, TheChartGoesToTheChosenFileAndOpens) {
  AppendBytes(Ledger(), "2025-03-01\tLGC\tOld Pack\tS9\t57000\t51000\t310\tLION\n");
  Open(u"/nosaveload");
  // Static because the hook's lambda captures nothing; it is assigned separately, as folder_
  // belongs to the current test.
  static Text chosen;
  chosen = folder_ + u"\\health.html";
  SetSaveFileHook([](HWND, TextView, TextView, TextView, Text& path, int*, bool) {
    path = chosen;
    return true;
  });
  const Text& opened = CaptureShellOpens();
  Command(IDM_SHOW_HEALTH);
  Command(IDM_HEALTH_CHART);
  EXPECT_EQ(opened, chosen);
  const std::string page = FileBytes(chosen);
  EXPECT_NE(page.find("<svg"), std::string::npos);
  EXPECT_NE(page.find("Old Pack"), std::string::npos);
  DeleteFileW(W(chosen));
}

TEST_F(MainWindowHealthTest, AnImportWithoutPowercfgSaysWhatFailedAndKeepsTheLedger) {
  wchar_t program[MAX_PATH] = {};
  ExpandEnvironmentStringsW(L"%SystemRoot%\\System32\\powercfg.exe", program, MAX_PATH);
  if (GetFileAttributesW(program) != INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "this system has powercfg";
  Open(u"/nosaveload");
  // Taken after Open, whose first read adds lines of its own; only the import's effect is
  // compared.
  const std::string before = FileBytes(Ledger());
  SetMessageBoxHook(TakeBox);
  BoxText().clear();
  Command(IDM_IMPORT_BATTERY_REPORT);
  EXPECT_TRUE(Contains(BoxText(), Text(U(program)) + u" could not be run: ")) << W(BoxText());
  EXPECT_EQ(FileBytes(Ledger()), before);
}

TEST_F(MainWindowHealthTest, AHistoryThatCannotBeWrittenIsSaidOnTheStatusBar) {
  // A folder under a file cannot be made.
  const Text blocker = folder_ + u"\\blocker";
  AppendBytes(blocker, "x");
  // Replaces the folder SetUp chose, and must come before Open: the message is expected from the
  // start alone, without a command.
  SetEnvironmentVariableW(L"OHMBROOK_STATE_DIR", W(blocker + u"\\state"));
  Open(u"/nosaveload");
  EXPECT_TRUE(Contains(StatusText(), u"The battery history " + blocker + u"\\state\\battery-history.tsv cannot be written: "))
      << W(StatusText());
  DeleteFileW(W(blocker));
}

}  // namespace
}  // namespace ohm::test
