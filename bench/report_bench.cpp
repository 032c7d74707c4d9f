// 100,000 log rows written in each report format, next to the floor: the same
// bytes, already made, in one plain write. "ratio" compares the mean wall
// times of the iterations, "best_ratio" the best ones: the plain write's best
// is a copy into the page cache at memory speed, its mean has the flushes that
// the file system starts at close. "cpu_ratio" compares the thread's
// processor times, which a busy machine distorts less.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "battery/log_list.h"
#include "itemlist/report_writer.h"
#include "platform/platform.h"
#include "synthetic_log_entry.h"

namespace {

using ohm::Text;

constexpr int kRows = 100000;

ohm::LogList& Rows() {
  static ohm::LogList* list = [] {
    auto* rows = new ohm::LogList;
    rows->SetupLogList(nullptr);
    for (int i = 0; i < kRows; ++i) rows->AddItem(SyntheticLogEntry(i));
    return rows;
  }();
  return *list;
}

Text TempPath(const char16_t* name) { return ohm::FileSystem().TempFolder() + name; }

// The thread's processor time: unlike the clock on the wall, it does not grow
// while other programs have the processor.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_LogReport(benchmark::State& state) {
  const auto format = static_cast<ohm::ReportFormat>(state.range(0));
  ohm::LogList& list = Rows();
  const Text report = TempPath(u"ohmbrook-bench-report");
  const Text bare = TempPath(u"ohmbrook-bench-bare");
  ohm::Files& files = ohm::FileSystem();
  double report_seconds = 0;
  double bare_seconds = 0;
  double best_report = 1e9;
  double best_bare = 1e9;
  double report_cpu = 0;
  double bare_cpu = 0;
  std::string bytes;
  for (auto _ : state) {
    const double c0 = CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    if (!ohm::SaveAllItems(list, report, format)) state.SkipWithError("the report failed");
    auto t1 = std::chrono::steady_clock::now();
    report_cpu += CpuSeconds() - c0;
    const double report_time = std::chrono::duration<double>(t1 - t0).count();
    report_seconds += report_time;
    best_report = std::min(best_report, report_time);

    state.PauseTiming();
    if (bytes.empty()) files.ReadFile(report, bytes, std::size_t{1} << 30);
    state.ResumeTiming();

    const double c2 = CpuSeconds();
    auto t2 = std::chrono::steady_clock::now();
    std::unique_ptr<ohm::OutputFile> out = files.CreateForWrite(bare);
    if (out) out->Write(bytes.data(), bytes.size());
    out.reset();
    auto t3 = std::chrono::steady_clock::now();
    bare_cpu += CpuSeconds() - c2;
    const double bare_time = std::chrono::duration<double>(t3 - t2).count();
    bare_seconds += bare_time;
    best_bare = std::min(best_bare, bare_time);
    state.SetIterationTime(report_time);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["report_ms"] = report_seconds * 1e3 / iterations;
  state.counters["bare_ms"] = bare_seconds * 1e3 / iterations;
  state.counters["best_report_ms"] = best_report * 1e3;
  state.counters["best_bare_ms"] = best_bare * 1e3;
  state.counters["ratio"] = bare_seconds > 0 ? report_seconds / bare_seconds : 0;
  state.counters["best_ratio"] = best_report / best_bare;
  state.counters["cpu_ratio"] = bare_cpu > 0 ? report_cpu / bare_cpu : 0;
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  files.RemoveFile(report);
  files.RemoveFile(bare);
}

BENCHMARK(BM_LogReport)
    ->ArgName("format")
    ->DenseRange(1, 7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
