// One refresh of a battery set over the two-battery sysfs fixture, next to the
// bare cost of reading the files it reads (each supply's uevent, the alarm
// and threshold files beside) and of reading every attribute file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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
    for (const auto& file : fs::directory_iterator(entry.path())) {
      if (file.path().filename() != "uevent") files.push_back(file.path());
    }
  }
  return files;
}

// What a refresh opens: the folder, each entry's uevent, and beside a
// battery's the files that drivers keep outside it (one of them missing).
std::vector<fs::path> RefreshFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(FixtureTree())) {
    files.push_back(entry.path() / "uevent");
    if (entry.path().filename().string().starts_with("BAT")) {
      files.push_back(entry.path() / "alarm");
      files.push_back(entry.path() / "charge_control_end_threshold");
    }
  }
  return files;
}

void BM_ReadRefreshFilesBare(benchmark::State& state) {
  const std::vector<fs::path> files = RefreshFiles();
  char buffer[4096];
  for (auto _ : state) {
    std::size_t total = 0;
    for (const auto& entry : fs::directory_iterator(FixtureTree())) total += entry.path().native().size();
    for (const fs::path& file : files) {
      const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      const auto n = ::read(fd, buffer, sizeof buffer);
      ::close(fd);
      total += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ReadRefreshFilesBare)->Unit(benchmark::kMicrosecond);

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
  state.counters["opens"] = static_cast<double>(devices.FileOpens() + devices.FolderOpens()) /
                            static_cast<double>(state.iterations());
}
BENCHMARK(BM_RefreshBatterySet)->Unit(benchmark::kMicrosecond);

}  // namespace
