// A log file of 100,000 lines charted as the HTML report, next to the bare
// cost of reading that file and parsing its lines. Also gives the page's size.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "battery/log_chart_report.h"
#include "battery/log_line_parser.h"
#include "battery/log_list.h"
#include "itemlist/report_writer.h"
#include "platform/platform.h"
#include "settings/app_options.h"

namespace {

using ohm::Text;

constexpr int kLines = 100000;
constexpr int kColumns[] = {0, 1, 2, 3, 4, 5, 6};

// Processor time: the machines that run this share their cores.
double Seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

Text TempPath(const char16_t* name) { return ohm::FileSystem().TempFolder() + name; }

// Ten weeks of one battery logged every minute, appended line by line as the
// log page does: cycles of discharge and charge, a suspend now and then.
Text WriteLogFile() {
  const Text path = TempPath(u"ohmbrook-bench-chart.log");
  ohm::FileSystem().RemoveFile(path);
  ohm::AppOptions options;
  options.AddLogLinesToFile = 1;
  options.LogFilename = path;
  options.LogFileFormat = ohm::kReportTabDelimited;
  ohm::SetProcessOptions(&options);
  ohm::LogList rows;
  rows.SetupLogList(nullptr);
  const std::uint64_t start = 133541174450000000ull;  // 2024-03-05 13:04:05 UTC
  std::uint64_t at = start;
  for (int i = 0; i < kLines; ++i) {
    const int phase = i % 600;  // ten hours: seven on battery, three charging
    const bool charging = phase >= 420;
    ohm::LogEntry entry;
    at += (i % 997 == 996 ? 3600ull : 60ull) * 10000000ull;
    entry.EventTime = ohm::FileTime::FromValue(at);
    entry.LogEventType = i % 997 == 996 ? ohm::kLogResume : (i % 997 == 995 ? ohm::kLogSuspend : ohm::kLogTimer);
    entry.CapacityPercentValue = charging ? 20.0 + (phase - 420) * 0.44 : 99.0 - phase * 0.11;
    entry.Capacity = static_cast<std::uint32_t>(entry.CapacityPercentValue * 780);
    entry.PowerState = charging ? 5u : 2u;
    entry.Voltage = 16900 - static_cast<std::uint32_t>(i % 500);
    entry.Rate = charging ? 25100 - phase : -9000 - (i % 37) * 50;
    rows.AppendLogFileLine(entry);
  }
  ohm::SetProcessOptions(nullptr);
  return path;
}

void BM_ChartOfLog(benchmark::State& state) {
  ohm::Files& files = ohm::FileSystem();
  const Text log = WriteLogFile();
  const Text page = TempPath(u"ohmbrook-bench-chart.html");
  double chart_seconds = 0, bare_seconds = 0;
  std::size_t lines = 0, page_bytes = 0;
  int round = 0;
  for (auto _ : state) {
    // The bare cost: read the file and parse every line.
    auto bare = [&] {
      const double t0 = Seconds();
      std::string bytes;
      files.ReadFile(log, bytes, std::size_t{1} << 30);
      ohm::LogHistory parsed = ohm::ReadLogHistory(bytes, kColumns);
      benchmark::DoNotOptimize(parsed.UsableLines);
      bare_seconds += Seconds() - t0;
    };
    // The chart: the same, then the page drawn and written.
    auto chart = [&] {
      const double t0 = Seconds();
      std::string bytes;
      files.ReadFile(log, bytes, std::size_t{1} << 30);
      ohm::LogHistory history = ohm::ReadLogHistory(bytes, kColumns);
      if (!ohm::WriteChartReport(history, page)) state.SkipWithError("the chart failed");
      const double t1 = Seconds();
      chart_seconds += t1 - t0;
      state.SetIterationTime(t1 - t0);
      lines = history.UsableLines + history.SkippedLines;
    };
    // Taking turns at going first, so that neither pays alone for warming up.
    if (round++ % 2 == 0) {
      bare();
      chart();
    } else {
      chart();
      bare();
    }
    std::string written;
    files.ReadFile(page, written, std::size_t{1} << 30);
    page_bytes = written.size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["chart_ms"] = chart_seconds * 1e3 / n;
  state.counters["bare_ms"] = bare_seconds * 1e3 / n;
  state.counters["ratio"] = bare_seconds > 0 ? chart_seconds / bare_seconds : 0;
  state.counters["page_kB"] = static_cast<double>(page_bytes) / 1e3;
  files.RemoveFile(log);
  files.RemoveFile(page);
}

BENCHMARK(BM_ChartOfLog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
