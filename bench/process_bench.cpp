// The Linux tool's whole process, exporting the two-battery fixture tree,
// next to the floor: a small static C program that reads the same attribute
// files and prints one line per battery. The runs alternate in one loop so
// that both see the same machine. OHM_BENCH_OTHER_TOOL names a second build of
// the tool (another commit's) to time in the same loop.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string FixtureTree() { return std::string(OHM_SOURCE_DIR) + "/tests/fixtures/sysfs/two_batteries"; }

struct Cost {
  double wall = 0;  // from the spawn to the end of the wait
  double cpu = 0;   // the child's user and system time: what a busy machine cannot inflate
  Cost& operator+=(const Cost& other) {
    wall += other.wall;
    cpu += other.cpu;
    return *this;
  }
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs the program with the fixture tree as its root and standard output
// thrown away; its cost, or a negative wall time when it failed.
Cost RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  int status = 0;
  rusage usage{};
  const bool ok =
      spawned == 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!ok) return Cost{-1, 0};
  return Cost{std::chrono::duration<double>(end - start).count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

// A program's mean cost per run, and its ratio to the floor's.
void ReportCost(benchmark::State& state, const char* name, const Cost& cost, const Cost& floor_cost, double runs) {
  state.counters[std::string(name) + "_us"] = cost.wall * 1e6 / runs;
  state.counters[std::string(name) + "_cpu_us"] = cost.cpu * 1e6 / runs;
  if (floor_cost.wall > 0) state.counters[std::string(name) + "_ratio"] = cost.wall / floor_cost.wall;
  if (floor_cost.cpu > 0) state.counters[std::string(name) + "_cpu_ratio"] = cost.cpu / floor_cost.cpu;
}

void BM_ToolExportProcess(benchmark::State& state) {
  const std::vector<std::string> env = {"OHMBROOK_SYSFS_ROOT=" + FixtureTree(), "PATH=/usr/bin:/bin"};
  const std::string out = "/tmp/ohmbrook-bench-export-" + std::to_string(getpid()) + ".txt";
  const char* other = std::getenv("OHM_BENCH_OTHER_TOOL");
  Cost floor_cost, tool_cost, other_cost;
  for (auto _ : state) {
    const Cost floor = RunOnce({OHM_FLOOR_PATH}, env);
    const Cost tool = RunOnce({OHM_TOOL_PATH, "/stext", out}, env);
    const Cost before = other != nullptr ? RunOnce({other, "/stext", out}, env) : Cost{};
    if (floor.wall < 0 || tool.wall < 0 || before.wall < 0) {
      state.SkipWithError("a program failed");
      break;
    }
    floor_cost += floor;
    tool_cost += tool;
    other_cost += before;
    state.SetIterationTime(tool.wall);
  }
  unlink(out.c_str());
  const double runs = static_cast<double>(state.iterations());
  ReportCost(state, "floor", floor_cost, floor_cost, runs);
  ReportCost(state, "tool", tool_cost, floor_cost, runs);
  if (other != nullptr) ReportCost(state, "other", other_cost, floor_cost, runs);
}
BENCHMARK(BM_ToolExportProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// What a user types: the summary and the plain-text report to the terminal,
// taking turns with the floor in one loop.
void BM_ToolSummaryAndReportProcess(benchmark::State& state) {
  const std::vector<std::string> env = {"OHMBROOK_SYSFS_ROOT=" + FixtureTree(), "PATH=/usr/bin:/bin"};
  Cost floor_cost, summary_cost, report_cost;
  for (auto _ : state) {
    const Cost floor = RunOnce({OHM_FLOOR_PATH}, env);
    const Cost summary = RunOnce({OHM_TOOL_PATH}, env);
    const Cost report = RunOnce({OHM_TOOL_PATH, "/stext", ""}, env);
    if (floor.wall < 0 || summary.wall < 0 || report.wall < 0) {
      state.SkipWithError("a program failed");
      break;
    }
    floor_cost += floor;
    summary_cost += summary;
    report_cost += report;
    state.SetIterationTime(summary.wall);
  }
  const double runs = static_cast<double>(state.iterations());
  ReportCost(state, "floor", floor_cost, floor_cost, runs);
  ReportCost(state, "summary", summary_cost, floor_cost, runs);
  ReportCost(state, "stext", report_cost, floor_cost, runs);
}
BENCHMARK(BM_ToolSummaryAndReportProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
