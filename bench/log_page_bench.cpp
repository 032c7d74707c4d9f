// One row added to a log page of 100,000 rows, next to the same row added to
// an empty page: a page's length must not make a new row dearer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "battery/log_list.h"
#include "itemlist/list_view_model.h"
#include "synthetic_log_entry.h"

namespace {

constexpr int kRows = 100000;

void AddRow(ohm::LogList& page, int i) {
  ohm::ListItem* stored = page.AddItem(SyntheticLogEntry(i));
  page.InsertRow(*stored, page.ItemCount() - 1);
}

double SecondsToAdd(ohm::LogList& page, int i) {
  const auto start = std::chrono::steady_clock::now();
  AddRow(page, i);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration adds the next row to a page that held 100,000 (the first
// iteration adds the 100,001st), and the first rows to a page that was empty.
void BM_LogPageAddsRow(benchmark::State& state) {
  ohm::LogList long_page;
  long_page.SetupLogList(std::make_unique<ohm::ListViewModel>());
  for (int i = 0; i < kRows; ++i) AddRow(long_page, i);
  ohm::LogList empty_page;
  empty_page.SetupLogList(std::make_unique<ohm::ListViewModel>());
  double long_seconds = 0;
  double empty_seconds = 0;
  double worst_seconds = 0;
  int i = 0;
  for (auto _ : state) {
    const double on_long = SecondsToAdd(long_page, kRows + i);
    const double on_empty = SecondsToAdd(empty_page, i);
    long_seconds += on_long;
    empty_seconds += on_empty;
    if (on_long > worst_seconds) worst_seconds = on_long;
    state.SetIterationTime(on_long);
    ++i;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["long_us"] = long_seconds * 1e6 / runs;
  state.counters["empty_us"] = empty_seconds * 1e6 / runs;
  state.counters["worst_long_us"] = worst_seconds * 1e6;
  state.counters["ratio"] = empty_seconds > 0 ? long_seconds / empty_seconds : 0;
}
BENCHMARK(BM_LogPageAddsRow)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
