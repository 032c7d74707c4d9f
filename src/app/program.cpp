/*
 * Picks one road by testing the arguments in a fixed order, and finds an export by scanning each
 * argument together with the one after it.
 */
#include "app/program.h"

namespace ohm {

int RunProgram(const CommandLine& command_line, ProgramRoads& roads) {
  if (command_line.FindArgument(u"/version") >= 0 || command_line.FindArgument(u"--version") >= 0) {
    return roads.PrintVersion();
  }
  if (command_line.FindArgument(u"/savelangfile") >= 0) return roads.SaveLanguageFile();
  roads.LoadLanguageFile();
  if (command_line.FindArgument(u"/deleteregkey") >= 0) return 0;
  int exit_code = 0;
  // With fewer than two arguments no option can have a file name after it, so the export road is
  // not tried.
  if (command_line.Count() >= 2 && roads.RunCommandLineExport(exit_code)) return exit_code;
  return roads.RunWindow();
}

ExportRequest FindExportRequest(const CommandLine& command_line) {
  ExportRequest request;
  // A save option in the last place has no file name after it and is never seen.
  for (int i = 0; i + 1 < command_line.Count(); ++i) {
    int format = SaveOptionFormat(command_line.ArgumentAt(i));
    if (EqualsNoCase(command_line.ArgumentAt(i), u"/sjson")) format = kJsonExport;
    if (EqualsNoCase(command_line.ArgumentAt(i), u"/smetrics")) format = kMetricsExport;
    if (EqualsNoCase(command_line.ArgumentAt(i), u"/shealth")) format = kHealthExport;
    if (EqualsNoCase(command_line.ArgumentAt(i), u"/importhistory")) format = kImportHistory;
    // The scan goes on after a match, so a later option wins: "/sjson a /shealth b" ends with
    // format 10 and index 3.
    if (format != 0) {
      request.Format = format;
      request.FileNameIndex = i + 1;
    }
  }
  return request;
}

}  // namespace ohm
