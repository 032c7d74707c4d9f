// The Linux tool's whole process, exporting the two-battery fixture tree,
// next to two floors: a small C program that reads the same attribute files
// and prints one line per battery, linked statically and linked against the
// shared C library, as most C programs are. The runs alternate
// in one loop so that all see the same machine. OHM_BENCH_OTHER_TOOL names a second build of
// the tool (another commit's) to time in the same loop.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

// The two floors' costs, summed over the runs.
struct Floors {
  Cost Static;
  Cost Dynamic;
};

// Runs both floors once; false when either failed.
bool RunFloors(const std::vector<std::string>& env, Floors& floors) {
  const Cost floor = RunOnce({OHM_FLOOR_PATH}, env);
  const Cost dynamic = RunOnce({OHM_DYNAMIC_FLOOR_PATH}, env);
  if (floor.wall < 0 || dynamic.wall < 0) return false;
  floors.Static += floor;
  floors.Dynamic += dynamic;
  return true;
}

// A program's mean cost per run, and its ratios to both floors' costs.
void ReportCost(benchmark::State& state, const char* name, const Cost& cost, const Floors& floors, double runs) {
  const std::string prefix(name);
  state.counters[prefix + "_us"] = cost.wall * 1e6 / runs;
  state.counters[prefix + "_cpu_us"] = cost.cpu * 1e6 / runs;
  if (floors.Static.wall > 0) state.counters[prefix + "_ratio"] = cost.wall / floors.Static.wall;
  if (floors.Static.cpu > 0) state.counters[prefix + "_cpu_ratio"] = cost.cpu / floors.Static.cpu;
  if (floors.Dynamic.wall > 0) state.counters[prefix + "_dyn_ratio"] = cost.wall / floors.Dynamic.wall;
  if (floors.Dynamic.cpu > 0) state.counters[prefix + "_dyn_cpu_ratio"] = cost.cpu / floors.Dynamic.cpu;
}

void BM_ToolExportProcess(benchmark::State& state) {
  const std::vector<std::string> env = {"OHMBROOK_SYSFS_ROOT=" + FixtureTree(), "PATH=/usr/bin:/bin"};
  const std::string out = "/tmp/ohmbrook-bench-export-" + std::to_string(getpid()) + ".txt";
  const char* other = std::getenv("OHM_BENCH_OTHER_TOOL");
  Floors floors;
  Cost tool_cost, other_cost;
  for (auto _ : state) {
    const bool floors_ran = RunFloors(env, floors);
    // Each export makes its file anew, as the floors print theirs: over an
    // existing file ext4 flushes the replaced data at close, milliseconds of
    // waiting that are the disk's and no program's.
    unlink(out.c_str());
    const Cost tool = RunOnce({OHM_TOOL_PATH, "/stext", out}, env);
    unlink(out.c_str());
    const Cost before = other != nullptr ? RunOnce({other, "/stext", out}, env) : Cost{};
    if (!floors_ran || tool.wall < 0 || before.wall < 0) {
      state.SkipWithError("a program failed");
      break;
    }
    tool_cost += tool;
    other_cost += before;
    state.SetIterationTime(tool.wall);
  }
  unlink(out.c_str());
  const double runs = static_cast<double>(state.iterations());
  ReportCost(state, "floor", floors.Static, floors, runs);
  ReportCost(state, "dynfloor", floors.Dynamic, floors, runs);
  ReportCost(state, "tool", tool_cost, floors, runs);
  if (other != nullptr) ReportCost(state, "other", other_cost, floors, runs);
}
BENCHMARK(BM_ToolExportProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// What a user types: the summary and the plain-text report to the terminal,
// taking turns with the floors in one loop.
void BM_ToolSummaryAndReportProcess(benchmark::State& state) {
  const std::vector<std::string> env = {"OHMBROOK_SYSFS_ROOT=" + FixtureTree(), "PATH=/usr/bin:/bin"};
  Floors floors;
  Cost summary_cost, report_cost;
  for (auto _ : state) {
    const bool floors_ran = RunFloors(env, floors);
    const Cost summary = RunOnce({OHM_TOOL_PATH}, env);
    const Cost report = RunOnce({OHM_TOOL_PATH, "/stext", ""}, env);
    if (!floors_ran || summary.wall < 0 || report.wall < 0) {
      state.SkipWithError("a program failed");
      break;
    }
    summary_cost += summary;
    report_cost += report;
    state.SetIterationTime(summary.wall);
  }
  const double runs = static_cast<double>(state.iterations());
  ReportCost(state, "floor", floors.Static, floors, runs);
  ReportCost(state, "dynfloor", floors.Dynamic, floors, runs);
  ReportCost(state, "summary", summary_cost, floors, runs);
  ReportCost(state, "stext", report_cost, floors, runs);
}
BENCHMARK(BM_ToolSummaryAndReportProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// A one-shot --metrics to the standard output, beside --json, which reads the
// same snapshot, taking turns with the floors in one loop.
void BM_ToolMetricsProcess(benchmark::State& state) {
  const std::vector<std::string> env = {"OHMBROOK_SYSFS_ROOT=" + FixtureTree(), "PATH=/usr/bin:/bin"};
  Floors floors;
  Cost metrics_cost, json_cost;
  for (auto _ : state) {
    const bool floors_ran = RunFloors(env, floors);
    // Turn about, so that neither always runs next after the floors.
    const bool metrics_first = (state.iterations() & 1) == 0;
    Cost metrics, json;
    if (metrics_first) metrics = RunOnce({OHM_TOOL_PATH, "--metrics", "-"}, env);
    json = RunOnce({OHM_TOOL_PATH, "--json"}, env);
    if (!metrics_first) metrics = RunOnce({OHM_TOOL_PATH, "--metrics", "-"}, env);
    if (!floors_ran || metrics.wall < 0 || json.wall < 0) {
      state.SkipWithError("a program failed");
      break;
    }
    metrics_cost += metrics;
    json_cost += json;
    state.SetIterationTime(metrics.wall);
  }
  const double runs = static_cast<double>(state.iterations());
  ReportCost(state, "floor", floors.Static, floors, runs);
  ReportCost(state, "dynfloor", floors.Dynamic, floors, runs);
  ReportCost(state, "metrics", metrics_cost, floors, runs);
  ReportCost(state, "json", json_cost, floors, runs);
}
BENCHMARK(BM_ToolMetricsProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// --json keeping the battery history in a folder whose file holds five years
// of four batteries (a line each a day, 7,300 lines) and today's line of the
// fixture's two, beside --json --no-history, taking turns with the floors.
void BM_ToolHistoryProcess(benchmark::State& state) {
  const std::string folder = "/tmp/ohmbrook-bench-state-" + std::to_string(getpid());
  mkdir(folder.c_str(), 0755);
  {
    std::string text = "# Ohmbrook battery history\n";
    for (int day = 0; day < 5 * 365; ++day) {
      for (int b = 0; b < 4; ++b) {
        const int y = 2021 + day / 365, d = day % 365;
        char line[160];
        std::snprintf(line, sizeof line, "%04d-%02d-%02d\tSMP\t5B10W13975-%d\t1234%d\t57000\t%d\t%d\tLiP\n", y,
                      1 + d / 31 % 12, 1 + d % 28, b, b, 56000 - day * 6, day / 2);
        text += line;
      }
    }
    const int fd = open((folder + "/battery-history.tsv").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) state.SkipWithError("no file");
    close(fd);
  }
  const std::vector<std::string> env = {"OHMBROOK_SYSFS_ROOT=" + FixtureTree(), "PATH=/usr/bin:/bin",
                                        "OHMBROOK_STATE_DIR=" + folder};
  // Today's lines of the fixture's batteries, so that the runs only look.
  RunOnce({OHM_TOOL_PATH, "--json"}, env);
  Floors floors;
  Cost kept_cost, off_cost;
  for (auto _ : state) {
    const bool floors_ran = RunFloors(env, floors);
    const bool kept_first = (state.iterations() & 1) == 0;
    Cost kept, off;
    if (kept_first) kept = RunOnce({OHM_TOOL_PATH, "--json"}, env);
    off = RunOnce({OHM_TOOL_PATH, "--json", "--no-history"}, env);
    if (!kept_first) kept = RunOnce({OHM_TOOL_PATH, "--json"}, env);
    if (!floors_ran || kept.wall < 0 || off.wall < 0) {
      state.SkipWithError("a program failed");
      break;
    }
    kept_cost += kept;
    off_cost += off;
    state.SetIterationTime(kept.wall);
  }
  std::remove((folder + "/battery-history.tsv").c_str());
  rmdir(folder.c_str());
  const double runs = static_cast<double>(state.iterations());
  ReportCost(state, "floor", floors.Static, floors, runs);
  ReportCost(state, "dynfloor", floors.Dynamic, floors, runs);
  ReportCost(state, "history", kept_cost, floors, runs);
  ReportCost(state, "nohistory", off_cost, floors, runs);
}
BENCHMARK(BM_ToolHistoryProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
