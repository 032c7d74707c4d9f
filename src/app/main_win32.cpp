// Entry point of the Windows program.
#include <windows.h>

#include "app/app_roads_win32.h"
#include "app/startup_win32.h"
#include "platform/win32/system_library_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR command_tail, int) {
  // Before anything else is loaded: a DLL beside the program or in the
  // current folder (Downloads, say) is never taken for a system one.
  ohm::RestrictLibrarySearch();
  if (!ohm::LoadCommonControls()) return 1;
  ohm::SetQuietErrorMode();
  ohm::CommandLine command_line;
  command_line.ParseCommandLine(command_tail ? ohm::U(command_tail) : u"");
  // A script's "%OUT%" that is empty still names standard output.
  if (command_line.DroppedTrailingEmpty()) command_line.AppendArgument(u"");
  ohm::WindowsRoads roads(command_line);
  int exit_code = 0;
  if (roads.AnswerUsage(exit_code)) return exit_code;
  return ohm::RunProgram(command_line, roads);
}
