// One chart of one battery as inline SVG: a series over time with its axes,
// the spans on AC power, the gaps of the log and the logged events. However
// many entries there are, each pixel column holds at most four points.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "battery/log_chart_axes.h"
#include "battery/log_history.h"

namespace ohm {

// Sizes in SVG units; the plot is the area inside the axes.
struct ChartFrame {
  double Width = 800, Height = 240;
  double Left = 60, Top = 12, PlotWidth = 720, PlotHeight = 200;
  std::int64_t First = 0, Last = 1;  // the time range, local seconds
};

enum class ChartSeries { Percent, RateWatts };

// What the charts of every battery share.
struct ChartContext {
  std::vector<TimeTick> Ticks;
  std::int64_t GapSeconds = 0;  // entries further apart than this are not joined
  TextView EventNames[5];
};

// The longest step between entries still drawn as joined: a few typical steps.
std::int64_t GapThreshold(const LogHistory& history);

// True when the log was not kept between entry i - 1 and entry i.
bool IsGapBefore(std::span<const LogSample> samples, std::size_t i, std::int64_t gap_seconds);

// Appends <svg>...</svg>: the series of the samples in the frame, its value
// axis (0 to 100 % for Percent, a round range of watts for RateWatts).
void AppendChartSvg(std::string& out, std::span<const LogSample> samples, ChartSeries series,
                    const ChartFrame& frame, const ChartContext& context, TextView label);

// The pieces each chart is made of, for charts of other series too: the
// ticks' times and the frame's range need only share one unit.
double ChartX(const ChartFrame& frame, std::int64_t time);
double ChartY(const ChartFrame& frame, const ValueAxis& axis, double value);
// <svg> with its classes, the frame's view box and the label that screen readers say.
void AppendSvgStart(std::string& out, const char* classes, const ChartFrame& frame, TextView label);
// The lines of the axis steps across the plot and of the ticks down it.
void AppendGrid(std::string& out, const ChartFrame& frame, const ValueAxis& axis, std::span<const TimeTick> ticks);
// The values left of the plot and the ticks' labels under it.
void AppendAxisLabels(std::string& out, const ChartFrame& frame, const ValueAxis& axis,
                      std::span<const TimeTick> ticks);
// The plot's frame, over what was drawn, and </svg>.
void AppendSvgEnd(std::string& out, const ChartFrame& frame);

// Appends the text of a string id, escaped.
void AppendChartText(std::string& out, std::uint32_t id);
// Appends a row of a chart's table of figures: the title's text, then the value.
void AppendChartRow(std::string& out, std::uint32_t title, TextView value);

// Appends a number with one decimal, as the coordinates are written.
void AppendCoordinate(std::string& out, double value);
// Appends text with &, <, > and " escaped.
void AppendEscaped(std::string& out, TextView text);

}  // namespace ohm
