// Arbitrary bytes as a log file: every entry read from it is a real moment
// with a percent in range, each battery's entries are as many as the lines
// it was given, and the chart of them stays small, whole and free of any
// text that could leave its attribute.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battery/log_chart_report.h"
#include "battery/log_line_parser.h"

namespace {
constexpr int kColumns[] = {0, 1, 2, 3, 4, 5, 6};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ohm::LogHistory history = ohm::ReadLogHistory(bytes, kColumns);
  std::size_t entries = 0;
  for (const auto& samples : history.Batteries) {
    for (const ohm::LogSample& s : samples) {
      if (s.Time <= 0 || s.Percent > 1000.0 || s.Event < 0 || s.Event > 5) std::abort();
    }
    entries += samples.size();
  }
  if (entries != history.UsableLines || history.Batteries.size() > ohm::kMaxChartBatteries) std::abort();
  if (history.UsableLines == 0) return 0;

  const std::string html = ohm::ChartReportHtml(history);
  if (html.size() > 1000000 || html.size() < 15 || html.compare(html.size() - 15, 15, "</body></html>\n") != 0)
    std::abort();
  // Path data holds only commands and numbers.
  for (std::size_t at = html.find(" d=\""); at != std::string::npos; at = html.find(" d=\"", at + 1)) {
    const std::size_t end = html.find('"', at + 4);
    if (end == std::string::npos) std::abort();
    for (std::size_t i = at + 4; i < end; ++i) {
      if (std::string_view("MLhv0123456789.,-").find(html[i]) == std::string_view::npos) std::abort();
    }
  }
  return 0;
}
