// Entry point of the Windows program.
#include <windows.h>

#include "app/app_roads_win32.h"
#include "app/startup_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR command_tail, int) {
  if (!ohm::LoadCommonControls()) return 1;
  ohm::SetQuietErrorMode();
  ohm::CommandLine command_line;
  command_line.ParseCommandLine(command_tail ? ohm::U(command_tail) : u"");
  ohm::WindowsRoads roads(command_line);
  return ohm::RunProgram(command_line, roads);
}
