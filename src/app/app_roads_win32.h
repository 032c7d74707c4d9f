// The roads of the Windows program.
#pragma once

#include "app/app_state.h"
#include "app/program.h"

namespace ohm {

class WindowsRoads : public ProgramRoads {
 public:
  explicit WindowsRoads(const CommandLine& command_line) : command_line_(command_line), state_(command_line) {}
  // "/?" and a bad command line end the run here: true, and the exit code set.
  bool AnswerUsage(int& exit_code);
  int PrintVersion() override;
  int SaveLanguageFile() override;
  void LoadLanguageFile() override;
  bool RunCommandLineExport(int& exit_code) override;
  int RunWindow() override;

 private:
  const CommandLine& command_line_;
  AppState state_;
};

}  // namespace ohm
