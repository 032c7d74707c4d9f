// What the two readers of the battery report share.
#pragma once

#include <cstdint>
#include <string_view>

#include "health/battery_report_import.h"

namespace ohm::battery_report {

// One history period as the report gives it, before it is attributed.
struct Period {
  std::int32_t Day = 0;
  std::uint32_t DesignMwh = 0;  // 0: not given
  std::uint32_t FullMwh = 0;    // 0: not given
  std::int32_t CycleCount = kUnknownCycles;
};

// The battery the history is attributed to, and the periods.
struct Parsed {
  std::size_t Batteries = 0;
  Text Manufacturer, Name, Serial, Chemistry;  // of the first battery
  std::vector<Period> Periods;
  std::size_t SkippedRows = 0;
};

// False when the bytes are not that form of the report.
bool ParseXmlReport(std::string_view utf8, Parsed& out);
bool ParseHtmlReport(std::string_view utf8, Parsed& out);


}  // namespace ohm::battery_report
