// One refresh of a battery set over the two-battery sysfs fixture, next to the
// bare cost of reading the same attribute files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "battery/battery_set.h"
#include "battery/sysfs_battery_devices.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

fs::path FixtureTree() {
  return fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "sysfs" / "two_batteries";
}

// Every attribute file of every entry in the tree.
std::vector<fs::path> AttributeFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(FixtureTree())) {
    for (const auto& file : fs::directory_iterator(entry.path())) files.push_back(file.path());
  }
  return files;
}

void BM_ReadFixtureFilesBare(benchmark::State& state) {
  const std::vector<fs::path> files = AttributeFiles();
  char buffer[1024];
  for (auto _ : state) {
    std::size_t total = 0;
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      in.read(buffer, sizeof buffer);
      total += static_cast<std::size_t>(in.gcount());
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ReadFixtureFilesBare)->Unit(benchmark::kMicrosecond);

void BM_RefreshBatterySet(benchmark::State& state) {
  ohm::SysfsBatteryDevices devices(ohm::FromUtf8(FixtureTree().string()));
  ohm::BatterySet set;
  for (auto _ : state) {
    ohm::RefreshBatterySet(set, devices, ohm::SystemClock());
    benchmark::DoNotOptimize(set.Current.data());
  }
  state.counters["batteries"] = static_cast<double>(ohm::CurrentCount(set));
}
BENCHMARK(BM_RefreshBatterySet)->Unit(benchmark::kMicrosecond);

}  // namespace
