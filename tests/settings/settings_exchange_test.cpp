/*
 * Settings pass between an AppState and the configuration file through ExchangeSettings, here on
 * the fake platform's files. A typical test puts bytes in place with WriteCfg, reads them into
 * state_ and checks the options and column layouts, or saves and inspects the result through
 * SavedText. The order of calls matters: a read that fails marks the state, and later saves are
 * refused until a read goes well. The WindowPlacementTest cases need no fixture and check which
 * stored window rectangles may be restored and how their sizes are computed.
 */
#include "settings/settings_exchange.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "itemlist/list_view_model.h"
#include "platform/fake/fake_platform.h"
#include "platform/profile_file.h"
#include "platform/text_encoding.h"

namespace ohm {
namespace {

// No test hands this path to ExchangeSettings, which has to arrive at it by itself. A file stored
// under another name would simply count as missing.
constexpr const char16_t* kCfg = u"/fake/bin/ohmbrook.cfg";

class SettingsExchangeTest : public testing::Test {
 protected:
  // Both lists start without a control, so column settings are kept by the lists themselves.
  // ColumnSettingsReachTheControl puts a model in place of the null.
  SettingsExchangeTest() : state_(command_line_) {
    state_.Log.SetupLogList(nullptr);
    state_.Info.SetupInfoList(nullptr);
  }
  // Detects the encoding from the bytes, so it reads both the UTF-16 that a save writes and the
  // unmarked text of WriteCfg.
  Text SavedText() { return DecodeText(platform_.files.Contents(kCfg), DetectEncoding(platform_.files.Contents(kCfg))); }
  void WriteCfg(const std::string& utf8) { platform_.files.files[kCfg] = utf8; }

  // The order of the members matters: the fake platform is there before the state is built and
  // outlives it, and state_ is constructed from command_line_.
  FakePlatform platform_;
  CommandLine command_line_;
  AppState state_;
};

TEST_F(SettingsExchangeTest, FirstSaveWritesEveryKeyInOrder) {
  ASSERT_TRUE(ExchangeSettings(state_, SettingsStore::Direction::Save));
  const std::string bytes = platform_.files.Contents(kCfg);
  ASSERT_GE(bytes.size(), 2u);
  // The byte order mark of little-endian UTF-16.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  std::vector<Text> keys;
  Text text = SavedText();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(u"\r\n", at);
    // A last line without a line break ends at the end of the text; at then becomes size() + 2 and
    // the loop stops.
    if (end == Text::npos) end = text.size();
    Text line = text.substr(at, end - at);
    at = end + 2;
    if (line.empty()) continue;
    // "TrayIcon=0" is cut to "TrayIcon". A section line has no '=', so find gives npos and substr
    // keeps "[General]" whole.
    keys.push_back(line.substr(0, line.find(u'=')));
  }
  const std::vector<Text> expected = {
      u"[General]", u"ShowGridLines", u"SaveFilterIndex", u"ShowInfoTip", u"DisplayMode",
      u"BatInfoRefreshTime", u"LogInfoTime", u"AutoRefreshBatInfo", u"AutoUpdateLog", u"TrayIcon",
      u"MarkOddEvenRows", u"LogSuspend", u"LogResume", u"LogResumeCritical", u"LogLowBattery",
      u"StartAsHidden", u"AutoScrollDown", u"AddLogLinesToFile", u"LogFilename", u"LogFileFormat",
      u"AlwaysOnTop", u"ShowCapacityInmAh", u"EstimateMethod", u"DarkMode", u"WriteMetricsFile", u"MetricsFilename", u"AlertLow", u"AlertCritical",
      u"AlertChargedPercent", u"AlertLimitReached", u"KeepBatteryHistory", u"WinPos", u"Columns", u"Sort", u"BatInfoColumns",
      u"BatInfoSort"};
  // The comparison is exact, order included, so a new setting needs its entry at the right place
  // in the list above.
  EXPECT_EQ(keys, expected);
  EXPECT_NE(text.find(u"ShowInfoTip=1\r\nDisplayMode=1\r\nBatInfoRefreshTime=10\r\nLogInfoTime=60\r\n"), Text::npos);
  // Each column takes four bytes, two little-endian 16-bit numbers: 64 00 is width 100, and 00 00
  // or 01 00 is the position.
  EXPECT_NE(text.find(u"Columns=64 00 00 00 64 00 01 00"), Text::npos);
}

TEST_F(SettingsExchangeTest, SavingDropsHandAddedKeysAndKeepsTextsWhole) {
  WriteCfg("[General]\r\nHandAdded=1\r\nTrayIcon=1\r\n[Other]\r\nx=y\r\n");
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  EXPECT_EQ(state_.Options.TrayIcon, 1);
  // Backslashes, quotes and characters outside Latin-1 must all survive the round trip.
  state_.Options.LogFilename = u"C:\\logs\\\"quoted\" \u0416\u4E2D.log";
  ASSERT_TRUE(ExchangeSettings(state_, SettingsStore::Direction::Save));
  Text text = SavedText();
  EXPECT_EQ(text.find(u"HandAdded"), Text::npos);
  EXPECT_EQ(text.find(u"[Other]"), Text::npos);

  // A second state, so the values compared below can only have come from the file.
  AppState again(command_line_);
  again.Log.SetupLogList(nullptr);
  again.Info.SetupInfoList(nullptr);
  ExchangeSettings(again, SettingsStore::Direction::Read);
  EXPECT_EQ(again.Options.LogFilename, state_.Options.LogFilename);
  EXPECT_EQ(again.Options.TrayIcon, 1);
}

TEST_F(SettingsExchangeTest, ReadsValuesAndFallsBackKeyByKey) {
  // Also covers a lower-case section name and bare \n line ends. The file name of 300 characters
  // is there to be cut to the limit.
  WriteCfg(
      "[general]\nDisplayMode=-7\nLogInfoTime=junk\nShowGridLines=2\nBatInfoSort=4098\n"
      "BatInfoColumns=2c 00 01 00 0a 00 00 00\nLogFilename=" + std::string(300, 'x') + "\n");
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  EXPECT_EQ(state_.Options.DisplayMode, -7);
  // A key that is present but unreadable gives 0, not the default of 60 that a missing key would
  // get.
  EXPECT_EQ(state_.Options.LogInfoTime, 0);  // not a number
  EXPECT_EQ(state_.Options.ShowGridLines, 1);  // a flag: any number but 0 is on
  EXPECT_EQ(state_.Options.BatInfoRefreshTime, 10);  // missing: the default
  EXPECT_EQ(state_.Options.EstimateMethod, kEstimateFromRate);
  EXPECT_EQ(state_.Info.CurrentSortCode(), 4098u);
  EXPECT_EQ(state_.Options.LogFilename.size(), AppOptions::kMaxLogFilenameChars);
  // The eight stored bytes cover two columns: 2c 00 01 00 is width 44 at position 1, and 0a 00 00
  // 00 is width 10 at position 0. The third column keeps its default.
  auto entries = state_.Info.Layout().Entries();
  EXPECT_EQ(entries[0].Width, 44);  // lower-case hexadecimal
  EXPECT_EQ(entries[0].Position, 1);
  EXPECT_EQ(entries[1].Width, 10);
  EXPECT_EQ(entries[1].Position, 0);
  EXPECT_EQ(entries[2].Width, 100);  // not covered by the stored bytes
  EXPECT_EQ(entries[2].Position, 2);
}

// An administrator's metrics file reaches users whose files do not say
// otherwise; a user's own choice, off included, wins.
TEST_F(SettingsExchangeTest, MachineDefaultsFillOnlyTheKeysAFileLacks) {
  state_.Defaults.WriteMetricsFile = 1;
  state_.Defaults.MetricsFilename = u"C:\\ProgramData\\textfile_inputs\\ohmbrook.prom";
  struct Row {
    const char* cfg;
    std::int32_t write;
    const char16_t* file;
  } rows[] = {
      {"[General]\nTrayIcon=1\n", 1, u"C:\\ProgramData\\textfile_inputs\\ohmbrook.prom"},
      {"[General]\nWriteMetricsFile=0\n", 0, u"C:\\ProgramData\\textfile_inputs\\ohmbrook.prom"},
      {"[General]\nWriteMetricsFile=1\nMetricsFilename=D:\\m.prom\n", 1, u"D:\\m.prom"},
  };
  // The same state is read again for each row, so every read has to replace what the row before
  // left. The second row turns writing off yet still takes the file name from the defaults, as
  // keys are filled one by one.
  for (const Row& row : rows) {
    WriteCfg(row.cfg);
    ExchangeSettings(state_, SettingsStore::Direction::Read);
    EXPECT_EQ(state_.Options.WriteMetricsFile, row.write) << row.cfg;
    EXPECT_EQ(state_.Options.MetricsFilename, Text(row.file)) << row.cfg;
  }
}

TEST_F(SettingsExchangeTest, AZeroLayoutIsIgnoredWithoutAControlToo) {
  // Twenty bytes are five entries of width 0 at position 0. Taken at their word they would leave
  // nothing to see, so all five columns must still be visible.
  WriteCfg("[General]\nBatInfoColumns=00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n");
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  state_.Info.BuildVisibleColumns();
  EXPECT_EQ(state_.Info.VisibleColumns().size(), 5u);
}

TEST_F(SettingsExchangeTest, RandomBytesGiveTheDefaults) {
  std::string noise;
  // The noise is the same on every run. 7919 is odd, so each stretch of 256 bytes holds every byte
  // value once, zeros and line breaks among them.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
  WriteCfg(noise);
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  AppOptions defaults;
  EXPECT_EQ(state_.Options.DisplayMode, defaults.DisplayMode);
  EXPECT_EQ(state_.Options.LogInfoTime, defaults.LogInfoTime);
  EXPECT_EQ(state_.Info.CurrentSortCode(), 0u);
}

TEST_F(SettingsExchangeTest, DisabledSettingsLeaveTheFileAlone) {
  WriteCfg("[General]\nTrayIcon=1\n");
  state_.SettingsDisabled = true;
  EXPECT_FALSE(ExchangeSettings(state_, SettingsStore::Direction::Read));
  // The file says 1, so a 0 here shows that nothing was taken from it.
  EXPECT_EQ(state_.Options.TrayIcon, 0);
  EXPECT_FALSE(ExchangeSettings(state_, SettingsStore::Direction::Save));
  EXPECT_EQ(platform_.files.Contents(kCfg), "[General]\nTrayIcon=1\n");
}

TEST_F(SettingsExchangeTest, FailedSaveKeepsThePreviousFile) {
  WriteCfg("[General]\nTrayIcon=1\n");
  // The failure is arranged for the replacement itself; the exchange has to report it as false and
  // leave the old bytes in place.
  platform_.files.FailReplace(kCfg, 28);
  EXPECT_FALSE(ExchangeSettings(state_, SettingsStore::Direction::Save));
  EXPECT_EQ(platform_.files.Contents(kCfg), "[General]\nTrayIcon=1\n");
}

TEST_F(SettingsExchangeTest, ColumnSettingsReachTheControl) {
  auto model = std::make_unique<ListViewModel>();
  // Ownership moves to the log list below, so this pointer is only good while the list keeps that
  // model.
  ListViewModel* control = model.get();
  state_.Log.SetupLogList(std::move(model));
  // The control needs its columns before the read, or the stored widths and positions would have
  // nothing to land on.
  state_.Log.InsertColumns();
  // Seven columns in reverse order: column 0 has width 0x10 at position 6, column 6 has width 0x70
  // at position 0. Mixing up index and position would therefore show.
  WriteCfg("[General]\nColumns=10 00 06 00 20 00 05 00 30 00 04 00 40 00 03 00 50 00 02 00 60 00 01 00 70 00 00 00\nSort=4099\n");
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  int width = 0, order = 0;
  ASSERT_TRUE(control->GetColumn(6, width, order));
  EXPECT_EQ(width, 0x70);
  EXPECT_EQ(order, 0);
  EXPECT_EQ(state_.Log.CurrentSortCode(), 4099u);
  // Saving captures what the control holds.
  int wider = 0x99;
  // Changes the control directly, past the log list, so the save below finds 0x99 only by asking
  // the control.
  control->SetColumn(0, &wider, 6);
  ASSERT_TRUE(ExchangeSettings(state_, SettingsStore::Direction::Save));
  EXPECT_NE(SavedText().find(u"Columns=99 00 06 00"), Text::npos);
}

TEST_F(SettingsExchangeTest, FlagsStoredAsAnyNumberButZeroReadAsOnAndToggleOff) {
  WriteCfg("[General]\r\nShowGridLines=2\r\nTrayIcon=-1\r\nAlwaysOnTop=7\r\nLogSuspend=0\r\nDisplayMode=2\r\n");
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  EXPECT_EQ(state_.Options.ShowGridLines, 1);
  EXPECT_EQ(state_.Options.TrayIcon, 1);
  EXPECT_EQ(state_.Options.AlwaysOnTop, 1);
  EXPECT_EQ(state_.Options.LogSuspend, 0);
  EXPECT_EQ(state_.Options.DisplayMode, 2);  // a number, not a flag
  // Works because the read turned 2 into 1. Had the 2 been kept, flipping its lowest bit would
  // give 3, which is still on.
  ToggleOption(state_.Options.ShowGridLines);
  EXPECT_EQ(state_.Options.ShowGridLines, 0);
}

TEST_F(SettingsExchangeTest, AFileThatCouldNotBeReadAtStartOutlivesTheRun) {
  // Over the size limit: it cannot be read whole, so nothing of it is known.
  const std::string too_large = "[General]\r\nTrayIcon=1\r\n" + std::string(kMaxProfileFileBytes, ';');
  WriteCfg(too_large);
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  // TrayIcon=1 stands at the very front of the file, so using just the part within the limit would
  // give 1 here.
  EXPECT_EQ(state_.Options.TrayIcon, 0);
  state_.Options.ShowGridLines = 1;
  EXPECT_FALSE(ExchangeSettings(state_, SettingsStore::Direction::Save));
  EXPECT_EQ(platform_.files.Contents(kCfg), too_large);
  // Even when it could be read by the end, the run knew nothing of it.
  WriteCfg("[General]\r\nTrayIcon=1\r\n");
  // There was no new read in between, so the state still remembers the failed one and the readable
  // file is left alone too.
  EXPECT_FALSE(ExchangeSettings(state_, SettingsStore::Direction::Save));
  EXPECT_EQ(platform_.files.Contents(kCfg), "[General]\r\nTrayIcon=1\r\n");

  // A missing file is no bad start: the next run writes one.
  platform_.files.files.erase(Text(kCfg));
  // This read finds no file, which lifts the refusal, and the save after it goes through.
  ExchangeSettings(state_, SettingsStore::Direction::Read);
  state_.Options.ShowGridLines = 1;
  EXPECT_TRUE(ExchangeSettings(state_, SettingsStore::Direction::Save));
  EXPECT_NE(SavedText().find(u"ShowGridLines=1"), Text::npos);
}

TEST(WindowPlacementTest, OnlyPlausibleRectanglesAreRestored) {
  // In the cases below the third number is showCmd and the last four are left, top, right and
  // bottom.
  const ScreenArea screen{0, 0, 1920, 1080};
  struct Case {
    PlacementFields placement;
    bool usable;
  };
  const Case cases[] = {
      {{44, 0, 1, 0, 0, 0, 0, 100, 100, 740, 580}, true},
      {{}, false},                                           // 44 zero bytes
      {{44, 0, 0, 0, 0, 0, 0, 100, 100, 740, 580}, false},   // showCmd 0
      {{44, 0, 1, 0, 0, 0, 0, 1900, 100, 2540, 580}, false}, // left + 20 at the right edge
      {{44, 0, 1, 0, 0, 0, 0, 3000, 100, 3640, 580}, false}, // a monitor that is gone
      {{44, 0, 1, 0, 0, 0, 0, 100, 100, 110, 580}, false},   // too narrow
      {{44, 0, 1, 0, 0, 0, 0, 100, -11, 740, 580}, false},   // above the top
      // Extreme edges pass the rules without overflowing them.
      {{44, 0, 3, 0, 0, 0, 0, -2147483647, 0, 2147483647, 580}, true},
      {{44, 0, 3, 0, 0, 0, 0, 2147483647, 0, -2147483647, 580}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUsablePlacement(c.placement, screen), c.usable) << c.placement.Left;
    // Both functions must agree on every case: a rectangle is handed out exactly when the
    // placement is usable.
    EXPECT_EQ(RestorableRectangle(c.placement, screen).has_value(), c.usable) << c.placement.Left;
    // Encoding has to keep refused placements intact as well, so this runs for every case.
    EXPECT_EQ(DecodePlacement(EncodePlacement(c.placement)).Right, c.placement.Right);
  }
}

TEST(WindowPlacementTest, TheRestoredRectangleIsFiguredWithoutOverflow) {
  // The area starts at -1280, as with a monitor left of the primary one, so a left edge of -100 is
  // on screen. The width is 540 - (-100) = 640.
  const ScreenArea screen{-1280, 0, 1920, 1080};
  const std::optional<WindowRectangle> plain = RestorableRectangle({44, 0, 1, 0, 0, 0, 0, -100, 50, 540, 530}, screen);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Left, -100);
  EXPECT_EQ(plain->Top, 50);
  EXPECT_EQ(plain->Width, 640);
  EXPECT_EQ(plain->Height, 480);
  // Edges as far apart as a hand-edited file can put them: the sizes stop at the 32-bit range.
  const std::optional<WindowRectangle> extreme =
      RestorableRectangle({44, 0, 1, 0, 0, 0, 0, -2147483647 - 1, 0, 2147483647, 2147483647}, screen);
  ASSERT_TRUE(extreme);
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not be
  // an int either.
  EXPECT_EQ(extreme->Left, -2147483647 - 1);
  // The true distance is 4294967295, which is capped at the largest 32-bit value. The height
  // reaches that value exactly, without a cap.
  EXPECT_EQ(extreme->Width, 2147483647);
  EXPECT_EQ(extreme->Height, 2147483647);
  // Left and right are swapped at the extremes. In 32 bits, left + 20 would overflow and could
  // pass for a position left of the screen's right edge.
  EXPECT_FALSE(RestorableRectangle({44, 0, 1, 0, 0, 0, 0, 2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647},
                                   screen));
}

}  // namespace
}  // namespace ohm
