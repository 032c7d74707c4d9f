// The chart report: one self-contained HTML page with inline SVG (no script,
// no outside file) that charts each battery's capacity and rate over time,
// with a table of figures under each, in the reader's light or dark scheme.
#pragma once

#include <string>

#include "battery/log_history.h"
#include "core/text.h"
#include "itemlist/report_writer.h"

namespace ohm {

// The chart pages' stylesheet: the reader's light or dark scheme and every part of a chart.
extern const char kChartStyle[];

// The page in UTF-8. Sorts each battery's entries by time.
std::string ChartReportHtml(LogHistory& history);

// Writes the page to the file, or to standard output when the name is empty.
SaveResult WriteChartReport(LogHistory& history, TextView file_name);

}  // namespace ohm
