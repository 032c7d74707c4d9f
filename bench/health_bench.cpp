// The battery history of four batteries over five years, a line each a day:
// loading it and forecasting every battery, next to the bare read of the
// file's bytes and a plain split of them into lines.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "health/health_history.h"
#include "health/health_ledger_file.h"
#include "health/median_slope.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBatteries = 4;
constexpr int kDays = 5 * 365;

// Full charge wearing about 4 % a year, with the gauge's own jitter.
const fs::path& LedgerFile() {
  static const fs::path path = [] {
    const fs::path file = fs::temp_directory_path() / ("ohm-health-bench-" + std::to_string(::getpid()) + ".tsv");
    std::string text(ohm::kLedgerHeader);
    for (int day = 0; day < kDays; ++day) {
      for (int b = 0; b < kBatteries; ++b) {
        ohm::LedgerEntry e;
        e.Day = 18000 + day;
        e.Battery = ohm::MakeIdentity(u"SMP", u"5B10W13975-" + ohm::DecimalText(b), u"1234" + ohm::DecimalText(b));
        e.Chemistry = u"LiP";
        e.DesignMwh = 57000;
        e.FullMwh = static_cast<std::uint32_t>(56000 - day * 6 + (day * 7919 + b * 31) % 300);
        e.CycleCount = day / 2;
        ohm::AppendLedgerLine(e, text);
      }
    }
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }();
  return path;
}

ohm::Text LedgerPathText() { return LedgerFile().u16string(); }

void BM_HistoryPlainRead(benchmark::State& state) {
  const ohm::Text path = LedgerPathText();
  std::string bytes;
  for (auto _ : state) {
    ohm::FileSystem().ReadFile(path, bytes, 64u << 20);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_HistoryPlainRead);

// The read and a count of its lines: what any reader of a text file pays.
void BM_HistoryReadLines(benchmark::State& state) {
  const ohm::Text path = LedgerPathText();
  std::string bytes;
  for (auto _ : state) {
    ohm::FileSystem().ReadFile(path, bytes, 64u << 20);
    std::size_t lines = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_HistoryReadLines);

void BM_HistoryLoadAndForecast(benchmark::State& state) {
  const ohm::Text path = LedgerPathText();
  for (auto _ : state) {
    ohm::Ledger ledger;
    int error = 0;
    ohm::ReadLedger(ohm::FileSystem(), path, ledger, error);
    std::vector<ohm::BatteryHistory> histories = ohm::HistoriesOf(ledger);
    benchmark::DoNotOptimize(histories.data());
    if (histories.size() != kBatteries || !histories[0].Forecast.HasDate) state.SkipWithError("no forecast");
  }
}
BENCHMARK(BM_HistoryLoadAndForecast);

}  // namespace

namespace {
void BM_HistoryParseOnly(benchmark::State& state) {
  std::string bytes;
  ohm::FileSystem().ReadFile(LedgerPathText(), bytes, 64u << 20);
  for (auto _ : state) {
    ohm::Ledger ledger;
    ohm::ParseLedger(bytes, ledger);
    benchmark::DoNotOptimize(ledger.Lines.data());
  }
}
BENCHMARK(BM_HistoryParseOnly);
}  // namespace

namespace {
// One battery's year of days: the median slope by the bracket and its counts,
// next to listing all 66,000 slopes.
struct YearOfDays {
  std::vector<std::int64_t> X, Y;
  YearOfDays() {
    for (int day = 0; day < 365; ++day) {
      X.push_back(20000 + day);
      Y.push_back(56000 - day * 6 + (day * 7919) % 300);
    }
  }
};

void BM_MedianSlopeBracketed(benchmark::State& state) {
  const YearOfDays year;
  for (auto _ : state) benchmark::DoNotOptimize(ohm::MedianSlope(year.X, year.Y));
}
BENCHMARK(BM_MedianSlopeBracketed);

void BM_MedianSlopeOfAllPairs(benchmark::State& state) {
  const YearOfDays year;
  for (auto _ : state) benchmark::DoNotOptimize(ohm::MedianSlopeOfAllPairs(year.X, year.Y));
}
BENCHMARK(BM_MedianSlopeOfAllPairs);
}  // namespace
