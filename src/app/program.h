// The choice of road that every run takes after start-up, the same for the
// Windows program and the Linux tool.
#pragma once

#include "app/command_line.h"
#include "res/version.h"

namespace ohm {

// What "/version" and "--version" print, a line of its own.
inline constexpr char16_t kVersionLine[] = u"Ohmbrook " OHM_VERSION_TEXT;

// What each build does on each road.
class ProgramRoads {
 public:
  virtual ~ProgramRoads() = default;
  // Prints kVersionLine to standard output; returns the exit code.
  virtual int PrintVersion() = 0;
  // Writes the language file next to the executable; returns the exit code.
  virtual int SaveLanguageFile() = 0;
  virtual void LoadLanguageFile() = 0;
  // False when the command line asks for no export; otherwise runs it and
  // stores the exit code.
  virtual bool RunCommandLineExport(int& exit_code) = 0;
  // Runs until the user ends the program; returns the exit code.
  virtual int RunWindow() = 0;
};

// Takes exactly one road: "/version" or "--version", "/savelangfile", then
// (after loading the language file) "/deleteregkey", the export, or the window.
int RunProgram(const CommandLine& command_line, ProgramRoads& roads);

// Where an export is asked for: the last save option that has an argument
// after it gives the format and the index of its file name.
// "/sjson": the JSON document rather than a report of the page.
inline constexpr int kJsonExport = 8;
// "/smetrics": the Prometheus metrics of the batteries.
inline constexpr int kMetricsExport = 9;
// "/shealth": the battery history as JSON.
inline constexpr int kHealthExport = 10;
// "/importhistory": a battery report of Windows into the history.
inline constexpr int kImportHistory = 11;
struct ExportRequest {
  int Format = 0;  // 0: no export; 1 to 7 a report format; kJsonExport, kMetricsExport, kHealthExport, kImportHistory
  int FileNameIndex = -1;
};
ExportRequest FindExportRequest(const CommandLine& command_line);

}  // namespace ohm
