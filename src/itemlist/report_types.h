// The vocabulary shared by the lists and their report writers.
#pragma once

#include <cstdint>

#include "core/color.h"

namespace ohm {

class OutputFile;

// The report format code; the save dialog's filter index is the same number.
using ReportFormat = int;
inline constexpr ReportFormat kReportPlainText = 1;
inline constexpr ReportFormat kReportTabDelimited = 2;
inline constexpr ReportFormat kReportTabular = 3;
inline constexpr ReportFormat kReportCommaDelimited = 4;
inline constexpr ReportFormat kReportHtmlHorizontal = 5;
inline constexpr ReportFormat kReportHtmlVertical = 6;
inline constexpr ReportFormat kReportXml = 7;

constexpr bool IsReportFormat(ReportFormat format) {
  return format >= kReportPlainText && format <= kReportXml;
}

// How one value cell of an HTML report is drawn.
struct CellStyle {
  std::int32_t Background = -1;  // 0x00BBGGRR
  std::int32_t TextColour = -1;  // -1: none
  int FontSize = -1;             // 0 or less: none
  bool Bold = false;
};

}  // namespace ohm
