// The roads of the Linux command-line tool.
#pragma once

#include "app/app_state.h"
#include "app/program.h"

namespace ohm {

class CliRoads : public ProgramRoads {
 public:
  explicit CliRoads(const CommandLine& command_line) : command_line_(command_line), state_(command_line) {}
  int PrintVersion() override;
  int SaveLanguageFile() override;
  void LoadLanguageFile() override;
  bool RunCommandLineExport(int& exit_code) override;
  // Without an export the tool prints the information page as plain text.
  int RunWindow() override;

 private:
  const CommandLine& command_line_;
  AppState state_;
};

// The usage text of --help.
const char* CliUsage();

}  // namespace ohm
