/*
 * Turns one battery's time-sorted entries into an SVG chart by appending markup to a string.
 * ChartX and ChartY map time and value into the frame, and every layer goes through them or the
 * same formula, so lines, shading, markers and labels line up. Two small helpers hold back output
 * until a pixel column or a span is complete, which keeps the markup small for long logs; both
 * need a final Flush. IsGapBefore decides for the line and the shading alike where the log was
 * interrupted.
 */
#include "battery/log_chart_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battery/log_list.h"
#include "core/fixed_decimal.h"
#include "core/text.h"
#include "lang/load_text.h"

namespace ohm {

namespace {

void Append(std::string& out, const char* text) { out += text; }

struct Point {
  double X, Y;
};

// Gathers the points of one pixel column and keeps its first, lowest,
// highest and last, in the order they came, so that the line keeps its shape
// however many entries share the column.
class ColumnReducer {
 public:
  // Writes straight into the caller's string, in the middle of a path's d attribute, so nothing
  // else may be appended to it until the last Flush.
  ColumnReducer(std::string& out, double left) : out_(out), left_(left) {}

  // Points must come in time order, since a column is written out as soon as a point falls into
  // another one. The finished column is flushed before the new pen_up is noted; the other way
  // round, the break would cut the line ahead of the old column.
  void Add(Point p, bool pen_up) {
    const long column = static_cast<long>(std::floor(p.X - left_));
    if (pen_up || column != column_) {
      Flush();
      pen_up_ = pen_up_ || pen_up;
      column_ = column;
      first_ = low_ = high_ = last_ = p;
      // An order of 0 means that the extreme is still the first point itself; later points count
      // from 2. Flush uses these numbers to restore the order and to avoid writing a point twice.
      order_low_ = order_high_ = order_last_ = 0;
      count_ = 1;
      return;
    }
    ++count_;
    last_ = p;
    order_last_ = count_;
    // Screen y grows downwards: the lowest value has the largest y.
    if (p.Y > low_.Y) low_ = p, order_low_ = count_;
    if (p.Y < high_.Y) high_ = p, order_high_ = count_;
  }

  void PenUp() {
    Flush();
    pen_up_ = true;
  }

  // For y values 100, 120, 90, 110 the orders are low 2, high 3 and last 4, and all four points
  // are written. For 100, 120 the low and the last are both 2, so only two are.
  void Flush() {
    if (count_ == 0) return;
    Emit(first_);
    const bool low_first = order_low_ <= order_high_;
    const Point& a = low_first ? low_ : high_;
    const Point& b = low_first ? high_ : low_;
    const int order_a = low_first ? order_low_ : order_high_;
    const int order_b = low_first ? order_high_ : order_low_;
    if (order_a != 0) Emit(a);
    if (order_b != 0 && order_b != order_a) Emit(b);
    if (order_last_ != 0 && order_last_ != order_a && order_last_ != order_b) Emit(last_);
    count_ = 0;
  }

 private:
  // M starts a new piece of the line without drawing to it, L draws on from the point before. A
  // path has to begin with M, hence the check of started_.
  void Emit(Point p) {
    out_ += pen_up_ || !started_ ? 'M' : 'L';
    AppendCoordinate(out_, p.X);
    out_ += ',';
    AppendCoordinate(out_, p.Y);
    pen_up_ = false;
    started_ = true;
  }

  std::string& out_;
  double left_;
  // Columns inside the plot are 0 or more, so -1 makes the first point open a column.
  long column_ = -1;
  Point first_{}, low_{}, high_{}, last_{};
  int order_low_ = 0, order_high_ = 0, order_last_ = 0, count_ = 0;
  bool pen_up_ = true, started_ = false;
};

// Spans of the plot as rectangles, those closer than a pixel merged into one.
class SpanRects {
 public:
  SpanRects(std::string& out, const ChartFrame& frame) : out_(out), frame_(frame) {}
  // Spans must come in ascending order, as only the latest one is open for merging: 100 to 110
  // followed by 110.4 to 120 gives one rectangle from 100 to 120.
  void Add(double from, double to) {
    if (to <= from) return;
    if (open_ && from - to_ < 1.0) {
      to_ = std::max(to_, to);
      return;
    }
    Flush();
    open_ = true;
    from_ = from;
    to_ = to;
  }
  void Flush() {
    if (!open_) return;
    Append(out_, "<rect x=\"");
    AppendCoordinate(out_, from_);
    Append(out_, "\" y=\"");
    AppendCoordinate(out_, frame_.Top);
    Append(out_, "\" width=\"");
    // A span narrower than one unit is widened to one, so that a short time on AC power stays
    // visible.
    AppendCoordinate(out_, std::max(to_ - from_, 1.0));
    Append(out_, "\" height=\"");
    AppendCoordinate(out_, frame_.PlotHeight);
    Append(out_, "\"/>");
    open_ = false;
  }

 private:
  std::string& out_;
  const ChartFrame& frame_;
  bool open_ = false;
  double from_ = 0, to_ = 0;
};

// False means that the entry has no known value, and value must not be used then. A negative
// percentage counts as unknown; one above 100 is drawn at 100 to stay on the axis.
bool ValueOf(const LogSample& sample, ChartSeries series, double& value) {
  if (series == ChartSeries::Percent) {
    value = std::clamp(sample.Percent, 0.0, 100.0);
    return sample.Percent >= 0.0;
  }
  value = sample.RateMw / 1000.0;
  return sample.RateKnown;
}

void AppendSeries(std::string& out, std::span<const LogSample> samples, ChartSeries series, const ChartFrame& frame,
                  const ValueAxis& axis, std::int64_t gap_seconds) {
  Append(out, "<path class=\"series\" d=\"");
  ColumnReducer reducer(out, frame.Left);
  // broken outlasts entries without a value, so the line is interrupted at the next one that has a
  // value, however many were skipped.
  bool broken = false, have_previous = false;
  double previous_x = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (IsGapBefore(samples, i, gap_seconds)) broken = true;
    double value = 0.0;
    if (!ValueOf(samples[i], series, value)) {
      broken = true;
      continue;
    }
    const Point p{ChartX(frame, samples[i].Time), ChartY(frame, axis, value)};
    // A break narrower than a pixel could not be seen; joining keeps the path bounded.
    reducer.Add(p, have_previous && broken && p.X - previous_x >= 1.0);
    broken = false;
    have_previous = true;
    previous_x = p.X;
  }
  reducer.Flush();
  Append(out, "\"/>");
}

void AppendSpans(std::string& out, std::span<const LogSample> samples, const ChartFrame& frame,
                 std::int64_t gap_seconds) {
  Append(out, "<g class=\"ac\">");
  SpanRects ac(out, frame);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // The AC state of an entry is taken to hold until the next one, except over a gap.
    if (samples[i - 1].OnAc && !IsGapBefore(samples, i, gap_seconds))
      ac.Add(ChartX(frame, samples[i - 1].Time), ChartX(frame, samples[i].Time));
  }
  ac.Flush();
  Append(out, "</g><g class=\"gap\">");
  SpanRects gaps(out, frame);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (!IsGapBefore(samples, i, gap_seconds)) continue;
    const double from = ChartX(frame, samples[i - 1].Time), to = ChartX(frame, samples[i].Time);
    // Checked before Add, which would widen the sliver to a full unit. The series is joined across
    // such a gap too.
    if (to - from >= 1.0) gaps.Add(from, to);
  }
  gaps.Flush();
  Append(out, "</g>");
}

void AppendGridAndLabels(std::string& out, ChartSeries series, const ChartFrame& frame, const ValueAxis& axis,
                         const ChartContext& context) {
  AppendGrid(out, frame, axis, context.Ticks);
  if (series == ChartSeries::RateWatts) {
    Append(out, "<path class=\"zero\" d=\"M");
    AppendCoordinate(out, frame.Left);
    out += ',';
    // This is ChartY for the value 0, which a rate axis always includes. With an axis from -20 to
    // 10, a top of 12 and a height of 140, it is 12 + 140 * 10 / 30, or about 58.7.
    AppendCoordinate(out, frame.Top + frame.PlotHeight * axis.High / (axis.High - axis.Low));
    Append(out, "h");
    AppendCoordinate(out, frame.PlotWidth);
    Append(out, "\"/>");
  }
  AppendAxisLabels(out, frame, axis, context.Ticks);
}

void AppendEvents(std::string& out, std::span<const LogSample> samples, const ChartFrame& frame,
                  const ChartContext& context) {
  Append(out, "<g class=\"events\">");
  // Slots and names are indexed by Event - 1, so the events let through below must stay within 1
  // to 5.
  long last_column[5] = {-1, -1, -1, -1, -1};
  for (const LogSample& sample : samples) {
    if (sample.Event < kLogSuspend || sample.Event > kLogLowBattery) continue;
    const double x = ChartX(frame, sample.Time);
    const long column = static_cast<long>(std::floor(x - frame.Left));
    // One marker of a kind per pixel column is all that can be seen.
    if (column == last_column[sample.Event - 1]) continue;
    last_column[sample.Event - 1] = column;
    Append(out, "<path class=\"event e");
    out += static_cast<char>('0' + sample.Event);
    Append(out, "\" d=\"M");
    AppendCoordinate(out, x);
    out += ',';
    AppendCoordinate(out, frame.Top);
    Append(out, "v");
    AppendCoordinate(out, frame.PlotHeight);
    Append(out, "\"><title>");
    AppendEscaped(out, context.EventNames[sample.Event - 1]);
    Append(out, "</title></path>");
  }
  Append(out, "</g>");
}

ValueAxis AxisOf(std::span<const LogSample> samples, ChartSeries series) {
  if (series == ChartSeries::Percent) return ValueAxis{0.0, 100.0, 25.0};
  // Starting from zero also covers a battery with no known rate: RoundValueAxis widens the empty
  // range and gives an axis from 0 to 1.2.
  double low = 0.0, high = 0.0;
  for (const LogSample& sample : samples) {
    if (!sample.RateKnown) continue;
    low = std::min(low, sample.RateMw / 1000.0);
    high = std::max(high, sample.RateMw / 1000.0);
  }
  return RoundValueAxis(low, high);
}

}  // namespace

// Takes the median of the steps of all batteries times 2.5, so a few long pauses do not raise it:
// 10, 10, 10 and 3600 seconds give 25. Entries must already be sorted. Equal times are left out,
// as they would pull the median towards zero, and the minimum is 2 seconds.
std::int64_t GapThreshold(const LogHistory& history) {
  std::vector<std::int64_t> steps;
  for (const auto& samples : history.Batteries) {
    for (std::size_t i = 1; i < samples.size(); ++i) {
      if (samples[i].Time > samples[i - 1].Time) steps.push_back(samples[i].Time - samples[i - 1].Time);
    }
  }
  if (steps.empty()) return 0;
  auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  return std::max<std::int64_t>(*middle * 5 / 2, 2);
}

bool IsGapBefore(std::span<const LogSample> samples, std::size_t i, std::int64_t gap_seconds) {
  if (i == 0) return false;
  // A step of exactly the threshold is still joined. After a suspend entry there is a gap however
  // soon the next entry comes.
  return samples[i].Time - samples[i - 1].Time > gap_seconds || samples[i - 1].Event == kLogSuspend;
}

void AppendChartSvg(std::string& out, std::span<const LogSample> samples, ChartSeries series,
                    const ChartFrame& frame, const ChartContext& context, TextView label) {
  const ValueAxis axis = AxisOf(samples, series);
  AppendSvgStart(out, series == ChartSeries::Percent ? "chart percent" : "chart rate", frame, label);
  // SVG paints in document order: the shading goes under the grid, the line over both, and the
  // event markers and frame on top.
  AppendSpans(out, samples, frame, context.GapSeconds);
  AppendGridAndLabels(out, series, frame, axis, context);
  AppendSeries(out, samples, series, frame, axis, context.GapSeconds);
  AppendEvents(out, samples, frame, context);
  AppendSvgEnd(out, frame);
}

// A range of zero length is treated as one second, to avoid dividing by zero. With the default
// plot and a range of an hour, 1800 seconds in gives 60 + 1800 * 720 / 3600 = 420.
double ChartX(const ChartFrame& frame, std::int64_t time) {
  const double span = static_cast<double>(std::max<std::int64_t>(frame.Last - frame.First, 1));
  return frame.Left + static_cast<double>(time - frame.First) * frame.PlotWidth / span;
}

// Subtracts from High because SVG y grows downwards. High and Low must differ.
double ChartY(const ChartFrame& frame, const ValueAxis& axis, double value) {
  return frame.Top + frame.PlotHeight * (axis.High - value) / (axis.High - axis.Low);
}

// classes is written as it is, so it must be plain class names; only the label is escaped.
void AppendSvgStart(std::string& out, const char* classes, const ChartFrame& frame, TextView label) {
  Append(out, "<svg class=\"");
  Append(out, classes);
  Append(out, "\" viewBox=\"0 0 ");
  AppendCoordinate(out, frame.Width);
  out += ' ';
  AppendCoordinate(out, frame.Height);
  Append(out, "\" role=\"img\" aria-label=\"");
  AppendEscaped(out, label);
  Append(out, "\">");
}

void AppendSvgEnd(std::string& out, const ChartFrame& frame) {
  // Relies on the stylesheet's fill:none for .frame: SVG fills a rectangle with black by default,
  // which would hide the chart.
  Append(out, "<rect class=\"frame\" x=\"");
  AppendCoordinate(out, frame.Left);
  Append(out, "\" y=\"");
  AppendCoordinate(out, frame.Top);
  Append(out, "\" width=\"");
  AppendCoordinate(out, frame.PlotWidth);
  Append(out, "\" height=\"");
  AppendCoordinate(out, frame.PlotHeight);
  Append(out, "\"/></svg>\n");
}

void AppendGrid(std::string& out, const ChartFrame& frame, const ValueAxis& axis, std::span<const TimeTick> ticks) {
  Append(out, "<path class=\"grid\" d=\"");
  // Repeated adding gathers rounding errors, so the half step of slack keeps the top line from
  // being lost. AppendAxisLabels runs the same loop, so each line gets its label.
  for (double v = axis.Low; v <= axis.High + axis.Step / 2; v += axis.Step) {
    Append(out, "M");
    AppendCoordinate(out, frame.Left);
    out += ',';
    AppendCoordinate(out, ChartY(frame, axis, v));
    Append(out, "h");
    AppendCoordinate(out, frame.PlotWidth);
  }
  for (const TimeTick& tick : ticks) {
    Append(out, "M");
    AppendCoordinate(out, ChartX(frame, tick.Time));
    out += ',';
    AppendCoordinate(out, frame.Top);
    Append(out, "v");
    AppendCoordinate(out, frame.PlotHeight);
  }
  Append(out, "\"/>");
}

void AppendAxisLabels(std::string& out, const ChartFrame& frame, const ValueAxis& axis,
                      std::span<const TimeTick> ticks) {
  Append(out, "<g class=\"value-labels\">");
  for (double v = axis.Low; v <= axis.High + axis.Step / 2; v += axis.Step) {
    Append(out, "<text x=\"");
    AppendCoordinate(out, frame.Left - 6);
    Append(out, "\" y=\"");
    AppendCoordinate(out, ChartY(frame, axis, v) + 4);
    Append(out, "\">");
    AppendAxisValue(out, v, axis.Step);
    Append(out, "</text>");
  }
  Append(out, "</g><g class=\"time-labels\">");
  for (const TimeTick& tick : ticks) {
    Append(out, "<text x=\"");
    AppendCoordinate(out, ChartX(frame, tick.Time));
    Append(out, "\" y=\"");
    AppendCoordinate(out, frame.Top + frame.PlotHeight + 17);
    Append(out, "\">");
    AppendEscaped(out, tick.Label);
    Append(out, "</text>");
  }
  Append(out, "</g>");
}

void AppendChartText(std::string& out, std::uint32_t id) { AppendEscaped(out, LoadText(id)); }

void AppendChartRow(std::string& out, std::uint32_t title, TextView value) {
  Append(out, "<tr><th>");
  AppendChartText(out, title);
  Append(out, "</th><td>");
  AppendEscaped(out, value);
  Append(out, "</td></tr>");
}

void AppendCoordinate(std::string& out, double value) {
  char buffer[kFixedDecimalChars];
  out.append(buffer, FormatFixedDecimal(value, 1, buffer));
}

// Single quotes are not escaped, so attributes holding this text must use double quotes.
void AppendEscaped(std::string& out, TextView text) {
  for (std::size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    switch (c) {
      case u'&': out += "&amp;"; ++i; continue;
      case u'<': out += "&lt;"; ++i; continue;
      case u'>': out += "&gt;"; ++i; continue;
      case u'"': out += "&quot;"; ++i; continue;
      default: break;
    }
    // Converts a whole run at once, because a surrogate pair split in two could not become valid
    // UTF-8. text[i] is no special character here, so the run has at least one unit.
    std::size_t end = i;
    while (end < text.size() && text[end] != u'&' && text[end] != u'<' && text[end] != u'>' && text[end] != u'"')
      ++end;
    out += ToUtf8(text.substr(i, end - i));
    i = end;
  }
}

}  // namespace ohm
