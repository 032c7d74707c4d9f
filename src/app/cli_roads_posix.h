// The roads of the Linux command-line tool.
#pragma once

#include <span>

#include "app/app_state.h"
#include "app/program.h"
#include "app/tool_options.h"

namespace ohm {

class CliRoads : public ProgramRoads {
 public:
  CliRoads(const CommandLine& command_line, const ToolOptions& options)
      : command_line_(command_line), options_(options), state_(command_line) {}
  int PrintVersion() override;
  int SaveLanguageFile() override;
  void LoadLanguageFile() override;
  // A report for the standard output is shown as UTF-8 text.
  bool RunCommandLineExport(int& exit_code) override;
  // Without an export: the road of the tool's options, the summary by default.
  int RunWindow() override;

 private:
  int PrintSummary();
  int PrintHealth();
  int ImportHistory(std::span<const Text> files);
  // Every road that reads the batteries keeps the battery history, unless
  // --no-history or the settings say otherwise.
  void StartRecording();
  int PrintReport();
  // The chart of a log file, or of the settings' log file when log_file is empty.
  int RunChart(TextView log_file, TextView out_file);

  const CommandLine& command_line_;
  const ToolOptions& options_;
  AppState state_;
};

// The usage text of --help, and of bad usage on standard error.
const char* CliUsage();

}  // namespace ohm
