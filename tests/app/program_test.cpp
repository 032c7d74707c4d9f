/*
 * Checks which road RunProgram takes for a command line, and which save option wins when several
 * are given. RecordingRoads stands in for the real work and writes a word for each road into a
 * trail. The export road asks the real FindExportRequest, so parsing and choosing are tested
 * together.
 */
#include "app/program.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

// Records which roads a run took.
class RecordingRoads : public ProgramRoads {
 public:
  // Keeps a reference, so the command line must outlive this object.
  explicit RecordingRoads(const CommandLine& command_line) : command_line_(command_line) {}
  int PrintVersion() override {
    trail += "version ";
    return 0;
  }
  int SaveLanguageFile() override {
    trail += "savelang ";
    return 0;
  }
  void LoadLanguageFile() override { trail += "loadlang "; }
  bool RunCommandLineExport(int& exit_code) override {
    ExportRequest request = FindExportRequest(command_line_);
    // Format 0 means that there is nothing to export; returning false lets RunProgram go on to the
    // window.
    if (request.Format == 0) return false;
    trail += "export ";
    exit_code = 0;
    return true;
  }
  int RunWindow() override {
    trail += "window ";
    return 0;
  }
  std::string trail;

 private:
  const CommandLine& command_line_;
};

std::string Roads(TextView tail) {
  CommandLine command_line;
  command_line.ParseCommandLine(tail);
  RecordingRoads roads(command_line);
  EXPECT_EQ(RunProgram(command_line, roads), 0);
  return roads.trail;
}

TEST(ProgramTest, TakesExactlyOneRoad) {
  // An empty file name at the very end counts as missing and opens the window, but with another
  // argument after it the export runs. Deleting the registry key ends the run after the language
  // file is loaded, with neither export nor window.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"", "loadlang window "},
      {u"/STEXT report.txt", "loadlang export "},
      {u"/stext", "loadlang window "},
      {u"/nosort /stext", "loadlang window "},
      {u"/stext \"\"", "loadlang window "},
      {u"/stext \"\" /nosort", "loadlang export "},
      {u"/savelangfile /stext a.txt", "savelang "},
      {u"/deleteregkey", "loadlang "},
      {u"/deleteregkey /stext a.txt", "loadlang "},
      {u"/nosaveload", "loadlang window "},
      {u"/VERSION /stext a.txt", "version "},
      {u"/savelangfile --version", "version "},
  };
  for (const auto& [tail, trail] : cases) EXPECT_EQ(Roads(tail), trail) << ToUtf8(tail);
}

TEST(ProgramTest, ExportRequestTakesTheLastSaveOptionWithAFileName) {
  struct Case {
    const char16_t* tail;
    int format;
    int file_index;
  };
  // file_index counts arguments from 0. In the first case /shtml is argument 2 and its name
  // argument 3; in the second it has no name, so /stext with argument 1 stands. Whatever follows a
  // save option is its name, even /nosort.
  const Case cases[] = {
      {u"/stext a.txt /shtml b.html", 5, 3},
      {u"/stext a.txt /shtml", 1, 1},
      {u"/stext /nosort", 1, 1},
      {u"/sort 1 /sxml out.xml", 7, 3},
      {u"/sort 1", 0, -1},
      {u"/stab", 0, -1},
      {u"/SMETRICS m.prom /nosort", kMetricsExport, 1},
      {u"/smetrics m.prom /sjson b.json", kJsonExport, 3},
  };
  for (const auto& c : cases) {
    CommandLine command_line;
    command_line.ParseCommandLine(c.tail);
    ExportRequest request = FindExportRequest(command_line);
    EXPECT_EQ(request.Format, c.format) << ToUtf8(c.tail);
    EXPECT_EQ(request.FileNameIndex, c.file_index) << ToUtf8(c.tail);
  }
}

}  // namespace
}  // namespace ohm
