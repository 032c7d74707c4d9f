// The log file keeps its encoding across format changes, and says once when
// lines stop reaching it.
#include "battery/log_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battery/fake/fake_battery_devices.h"
#include "battery/log_list.h"
#include "core/text_utils.h"
#include "platform/fake/fake_platform.h"
#include "settings/app_options.h"

namespace ohm {
namespace {

constexpr const char16_t* kLog = u"/logs/battery.log";
constexpr ReportFormat kTab = kReportTabDelimited;
constexpr ReportFormat kComma = kReportCommaDelimited;

// The line of the one battery below in each format. The digit group
// separator is a no-break space, so that the 8-bit encodings differ too.
constexpr const char16_t* kTabLine = u"2024-03-05 13:04:05\tDischarging\t50.0%\t500\t-12345\t12\u00A0000\tTimer\t\r\n";
constexpr const char16_t* kCommaLine = u"2024-03-05 13:04:05,Discharging,50.0%,500,-12345,12\u00A0000,Timer\r\n";

// Writes the low byte of each unit first, which makes UTF-16LE: U+00A0 becomes A0 00. It adds no
// byte-order mark, so callers put FF FE in front where the start of a file is meant.
std::string Utf16(TextView text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Gives the log writer a fake file system, clock, locale and battery whose values produce kTabLine
// and kCommaLine. The process options point at options_, so TearDown must clear that pointer
// before the fixture is destroyed.
class LogFileTest : public testing::Test {
 public:
  // Public because the lambdas in the test cases call it through a LogFileTest reference, which
  // protected access from a derived test class would not allow.
  std::string Ansi(TextView text) { return platform_.ansi.Encode(text); }

 protected:
  void SetUp() override {
    SetProcessOptions(&options_);
    platform_.locale.thousands_separator = u"\u00A0";
    platform_.clock.SetNow(133541174450000000ull);  // 2024-03-05 13:04:05 UTC
    // 500 of 1000 gives the 50.0% of the expected lines, and the voltage of 12000 gets the
    // no-break space from the locale above. A change to any of these values has to be made in
    // kTabLine and kCommaLine too.
    BatteryRecord& battery = devices_.Add(u"a", 500, 1000);
    battery.Voltage = 12000;
    battery.Rate = -12345;
    battery.PowerState = BATTERY_DISCHARGING;
    options_.AddLogLinesToFile = 1;
    options_.LogFilename = kLog;
  }
  void TearDown() override { SetProcessOptions(nullptr); }

  // A list as one run of the program has it.
  std::unique_ptr<LogList> NewRun() {
    // A new list knows nothing of what an earlier one wrote, so it has to find the encoding from
    // the bytes already in the file.
    auto list = std::make_unique<LogList>();
    list->SetupLogList(nullptr);
    list->BuildVisibleColumns();
    list->SetBatterySource(&devices_, &platform_.clock);
    return list;
  }
  std::string LogBytes() { return platform_.files.Contents(kLog); }

  FakePlatform platform_;
  FakeBatteryDevices devices_;
  AppOptions options_;
};

TEST_F(LogFileTest, AFileKeepsTheEncodingItStartedWith) {
  enum Start { kMissing, kEmpty, kUtf16File, kAnsiFile };
  // One inner vector of runs stands for one LogList and holds the format of each line it adds. The
  // expected bytes come from a function, not a stored string, because Ansi() depends on the
  // encoding that the outer loop selects later.
  struct Case {
    const char* what;
    Start start;
    std::vector<std::vector<ReportFormat>> runs;  // the formats of each run's lines
    std::string (*expected)(LogFileTest& test);
  };
  // The first line decides for a missing or empty file: tab starts UTF-16 with a mark, comma
  // starts the 8-bit encoding. After that the format changes the separators but not the encoding,
  // even in a later run.
  const Case cases[] = {
      {"a new file, tab then comma", kMissing, {{kTab, kComma}},
       [](LogFileTest&) { return "\xFF\xFE" + Utf16(kTabLine) + Utf16(kCommaLine); }},
      {"a new file, comma then tab", kMissing, {{kComma, kTab}},
       [](LogFileTest& t) { return t.Ansi(kCommaLine) + t.Ansi(kTabLine); }},
      {"an empty file, comma then tab", kEmpty, {{kComma, kTab}},
       [](LogFileTest& t) { return t.Ansi(kCommaLine) + t.Ansi(kTabLine); }},
      {"an empty file, tab then comma", kEmpty, {{kTab, kComma}},
       [](LogFileTest&) { return "\xFF\xFE" + Utf16(kTabLine) + Utf16(kCommaLine); }},
      {"a UTF-16 file, comma in the next runs", kUtf16File, {{kComma}, {kComma, kTab}},
       [](LogFileTest&) {
         // The first line was there before; the other three come from the two runs, comma and then
         // comma and tab. The mark stands once, at the start of the file.
         return "\xFF\xFE" + Utf16(kTabLine) + Utf16(kCommaLine) + Utf16(kCommaLine) + Utf16(kTabLine);
       }},
      {"an ANSI file, tab in the next runs", kAnsiFile, {{kTab}, {kTab, kComma}},
       [](LogFileTest& t) { return t.Ansi(kCommaLine) + t.Ansi(kTabLine) + t.Ansi(kTabLine) + t.Ansi(kCommaLine); }},
  };
  // The no-break space is the single byte A0 in Latin-1 but C2 A0 in UTF-8, so the expected bytes
  // differ between the two passes.
  for (const FakeAnsi::Kind kind : {FakeAnsi::Kind::Latin1, FakeAnsi::Kind::Utf8}) {
    platform_.ansi.kind = kind;
    for (const Case& c : cases) {
      // Removes what the previous case left behind. For kMissing this is the whole setup, while
      // the other starts put the file back with their own content.
      platform_.files.files.erase(kLog);
      if (c.start == kEmpty) platform_.files.files[kLog] = "";
      if (c.start == kUtf16File) platform_.files.files[kLog] = "\xFF\xFE" + Utf16(kTabLine);
      if (c.start == kAnsiFile) platform_.files.files[kLog] = Ansi(kCommaLine);
      for (const std::vector<ReportFormat>& formats : c.runs) {
        std::unique_ptr<LogList> run = NewRun();
        for (const ReportFormat format : formats) {
          options_.LogFileFormat = format;
          run->AddLogEntries(kLogTimer);
        }
      }
      const std::string expected = c.expected(*this);
      EXPECT_EQ(LogBytes(), expected) << c.what << (kind == FakeAnsi::Kind::Utf8 ? " (UTF-8)" : " (Latin-1)");
    }
  }
}

// The Linux tool's files: UTF-8 without a mark, LF, the battery's name last;
// a file begun by the Windows program keeps its bytes.
TEST_F(LogFileTest, LinuxTextNamesTheBatteryAndKeepsAWindowsFile) {
  platform_.ansi.kind = FakeAnsi::Kind::Utf8;
  // The comma and the quotes in the name force the comma format to quote the field and double its
  // inner quotes. The tab format writes the name as it is.
  const std::u16string name = u"Pack, \"A\"";
  std::copy(name.begin(), name.end(), devices_.devices[0].record.DeviceName);
  // The literal is split after \xA0 because a hex escape takes in all hex digits that follow;
  // without the split the zeros would become part of the escape.
  const std::string tab = "2024-03-05 13:04:05\tDischarging\t50.0%\t500\t-12345\t12\xC2\xA0" "000\tTimer\tPack, \"A\"\t\n";
  const std::string comma = "2024-03-05 13:04:05,Discharging,50.0%,500,-12345,12\xC2\xA0" "000,Timer,\"Pack, \"\"A\"\"\"\n";
  // In the last case the added lines have no name column and end in CR LF, although Linux text is
  // switched on: the UTF-16 start of the file outweighs the setting. The other three cases get LF
  // and the name.
  const struct {
    const char* What;
    std::string Start;  // "-": no file
    std::string Expected;
  } cases[] = {
      {"a new file", "-", tab + comma},
      {"an empty file", "", tab + comma},
      {"a UTF-8 file", comma, comma + tab + comma},
      {"a UTF-16 file", "\xFF\xFE" + Utf16(kTabLine), "\xFF\xFE" + Utf16(kTabLine) + Utf16(kTabLine) + Utf16(kCommaLine)},
  };
  for (const auto& c : cases) {
    platform_.files.files.erase(kLog);
    if (c.Start != "-") platform_.files.files[kLog] = c.Start;
    std::unique_ptr<LogList> run = NewRun();
    // Has to come before the first entry, since that entry already creates or extends the file.
    run->LogFile().SetLinuxText(true);
    for (const ReportFormat format : {kTab, kComma}) {
      options_.LogFileFormat = format;
      run->AddLogEntries(kLogTimer);
    }
    EXPECT_EQ(LogBytes(), c.Expected) << c.What;
  }
}

// Uses the fake's read counter to show when the encoding is looked up again: after a change of
// format or path, not for further lines with the same settings.
TEST_F(LogFileTest, TheFileIsLookedAtOncePerPathAndFormatNotPerLine) {
  platform_.files.files[kLog] = Ansi(kCommaLine);
  std::unique_ptr<LogList> run = NewRun();
  options_.LogFileFormat = kTab;
  for (int i = 0; i < 3; ++i) run->AddLogEntries(kLogTimer);
  EXPECT_EQ(platform_.files.read_count, 1);
  options_.LogFileFormat = kComma;
  run->AddLogEntries(kLogTimer);
  EXPECT_EQ(platform_.files.read_count, 2);
  options_.LogFilename = u"/logs/other.log";
  run->AddLogEntries(kLogTimer);
  run->AddLogEntries(kLogTimer);
  EXPECT_EQ(platform_.files.read_count, 3);
  // All four added lines are in the 8-bit encoding of the comma line that was there first, the
  // three tab lines included.
  EXPECT_EQ(LogBytes(), Ansi(kCommaLine) + Ansi(kTabLine) + Ansi(kTabLine) + Ansi(kTabLine) + Ansi(kCommaLine));
  // Emptied behind the program's back: the next line starts it again in the
  // encoding of its own format, without a look at the file.
  options_.LogFilename = kLog;
  // Path and format both change before the next line, yet that costs one look, which takes the
  // count from 3 to 4. The line after the file is emptied adds none.
  options_.LogFileFormat = kTab;
  run->AddLogEntries(kLogTimer);
  platform_.files.files[kLog].clear();
  run->AddLogEntries(kLogTimer);
  EXPECT_EQ(platform_.files.read_count, 4);
  EXPECT_EQ(LogBytes(), "\xFF\xFE" + Utf16(kTabLine));
}

// The generation number rises when a problem begins and again when it ends, so a caller can
// compare it with the last value seen instead of comparing texts. The steps below build on each
// other and must stay in this order.
TEST_F(LogFileTest, ALineThatCannotBeWrittenIsSaidOncePerEpisode) {
  // The line break at the end of this message must not reach the user; the expected texts below
  // come without it.
  platform_.files.error_messages[5] = u"Access is denied.\r\n";
  platform_.files.error_messages[28] = u"No space left on device";
  std::unique_ptr<LogList> run = NewRun();
  const std::uint32_t start = run->LogFileProblemGeneration();

  platform_.files.FailCreate(kLog, 5);
  run->AddLogEntries(kLogTimer);
  run->AddLogEntries(kLogTimer);
  EXPECT_EQ(run->LogFileProblemGeneration(), start + 1);  // the second failure says nothing new
  EXPECT_EQ(run->LogFileProblem(), u"The log file /logs/battery.log cannot be written: Access is denied.");
  EXPECT_EQ(run->LogFile().ProblemPath(), kLog);
  EXPECT_EQ(run->LogFile().ProblemMessage(), u"Access is denied.");
  EXPECT_EQ(run->ItemCount(), 2);  // the page still gets its rows

  platform_.files.ClearFailures();
  run->AddLogEntries(kLogTimer);
  // The first line that gets through ends the episode: the generation rises once more and the text
  // becomes empty. The next good line leaves the number alone.
  EXPECT_EQ(run->LogFileProblemGeneration(), start + 2);
  EXPECT_TRUE(run->LogFileProblem().empty());
  run->AddLogEntries(kLogTimer);
  EXPECT_EQ(run->LogFileProblemGeneration(), start + 2);

  // A new failure after lines were written is a new episode: said again.
  platform_.files.FailWrites(kLog, 28, LogBytes().size());
  run->AddLogEntries(kLogTimer);
  run->AddLogEntries(kLogTimer);
  // Two failed writes add one to the number, just as the two failed creates did.
  EXPECT_EQ(run->LogFileProblemGeneration(), start + 3);
  EXPECT_EQ(run->LogFile().ProblemMessage(), u"No space left on device");

  // A code the system has no text for still gives a message.
  platform_.files.ClearFailures();
  // A good line in between ends the disk-full episode, so the failure that follows counts as new
  // and brings its own message.
  run->AddLogEntries(kLogTimer);
  platform_.files.FailCreate(kLog, 1234);
  run->AddLogEntries(kLogTimer);
  EXPECT_EQ(run->LogFile().ProblemMessage(), u"Error 1234");
}

// The system's own files: the first bytes are read through them and decide.
TEST(LogFileOnDiskTest, AFileOnDiskKeepsItsEncoding) {
  AppOptions options;
  SetProcessOptions(&options);
  FakeClock clock;
  FakeBatteryDevices devices;
  devices.Add(u"a", 500, 1000);
  options.AddLogLinesToFile = 1;
  options.LogFilename = FileSystem().TempFolder() + u"ohm-log-encoding.log";
  struct Case {
    std::string start;
    ReportFormat format;
    bool utf16;
  };
  // Each start is paired with the format that would begin a new file in the other encoding. A
  // writer that went by the format alone would fail both cases.
  for (const Case& c : {Case{"\xFF\xFE" + Utf16(u"x\r\n"), kComma, true}, Case{"x\r\n", kTab, false}}) {
    std::unique_ptr<OutputFile> file = FileSystem().CreateForWrite(options.LogFilename);
    ASSERT_TRUE(file && file->Write(c.start.data(), c.start.size()));
    // Closes the file so that its bytes are on disk before the list opens it by path.
    file.reset();
    options.LogFileFormat = c.format;
    LogList list;
    list.SetupLogList(nullptr);
    list.BuildVisibleColumns();
    list.SetBatterySource(&devices, &clock);
    list.AddLogEntries(kLogTimer);
    std::string bytes;
    ASSERT_TRUE(FileSystem().ReadFile(options.LogFilename, bytes, 4096));
    // Shows that a line was really appended, and makes sure that the line cut out below is long
    // enough for the look at its end.
    ASSERT_GT(bytes.size(), c.start.size() + 20);
    const std::string line = bytes.substr(c.start.size());
    EXPECT_EQ(line.find('\0') != std::string::npos, c.utf16) << c.format;  // ASCII text: zero bytes only in UTF-16
    // In UTF-16 the CR LF takes four bytes. The length is passed explicitly because the literal
    // contains zero bytes, at which the string would otherwise stop.
    EXPECT_EQ(line.substr(line.size() - (c.utf16 ? 4 : 2)), c.utf16 ? std::string("\r\0\n\0", 4) : "\r\n");
    EXPECT_TRUE(list.LogFileProblem().empty());
  }
  SetProcessOptions(nullptr);
  FileSystem().RemoveFile(options.LogFilename);
}

TEST(LogFileOnDiskTest, AFolderThatDoesNotExistIsAProblemAndNoFileAppears) {
  AppOptions options;
  SetProcessOptions(&options);
  FakeClock clock;
  FakeBatteryDevices devices;
  devices.Add(u"a", 500, 1000);
  const Text folder = FileSystem().TempFolder() + u"ohm-no-such-folder";
  options.AddLogLinesToFile = 1;
  options.LogFilename = folder + kPathSeparator + u"battery.log";
  LogList list;
  list.SetupLogList(nullptr);
  list.BuildVisibleColumns();
  list.SetBatterySource(&devices, &clock);
  list.AddLogEntries(kLogTimer);
  SetProcessOptions(nullptr);
  EXPECT_EQ(list.LogFile().ProblemPath(), options.LogFilename);
  // The wording comes from the system and differs between platforms, so the test asks only that
  // there is some text.
  EXPECT_FALSE(list.LogFile().ProblemMessage().empty());
  EXPECT_NE(list.LogFileProblem().find(options.LogFilename), Text::npos);
  // The writer must report the missing folder, not create it.
  EXPECT_FALSE(FileSystem().Exists(folder));
}

}  // namespace
}  // namespace ohm
