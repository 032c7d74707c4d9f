/*
 * Builds the whole chart page as one string. It sorts each battery's entries, derives one time
 * range, one set of ticks and one gap threshold from all of them, then writes the head, the legend
 * and a section for each battery with entries. A section is two charts from the SVG code and a
 * table of figures worked out here. Sorting has to come first, because the range, the threshold
 * and the figures rely on time order.
 */
#include "battery/log_chart_report.h"

#include <algorithm>

#include "battery/info_format.h"
#include "battery/log_chart_svg.h"
#include "battery/log_list.h"
#include "core/format.h"
#include "lang/load_text.h"
#include "platform/number_format.h"
#include "platform/platform.h"

namespace ohm {

// The class names are shared with the SVG code and the legend, which write them as plain strings:
// renaming one on one side loses its style without any error. The print block follows the dark one
// so that the colours it sets win when a reader with a dark scheme prints. The header's extern
// declaration gives this const array external linkage.
const char kChartStyle[] =
    ":root{color-scheme:light dark;--fg:#1b1f24;--muted:#57606a;--bg:#fff;--grid:#d8dee4;--frame:#8c959f;"
    "--line:#0969da;--rate:#bc4c00;--ac:rgba(45,164,78,.18);--gap:rgba(140,149,159,.22);"
    "--e2:#8250df;--e3:#1a7f37;--e4:#bf3989;--e5:#cf222e}\n"
    "@media (prefers-color-scheme:dark){:root{--fg:#e6edf3;--muted:#9da7b3;--bg:#0d1117;--grid:#30363d;"
    "--frame:#6e7681;--line:#58a6ff;--rate:#f0883e;--ac:rgba(63,185,80,.2);--gap:rgba(139,148,158,.2);"
    "--e2:#a371f7;--e3:#3fb950;--e4:#db61a2;--e5:#f85149}}\n"
    "@media print{:root{color-scheme:light;--fg:#000;--muted:#333;--bg:#fff;--grid:#ccc;--frame:#666;"
    "--line:#0550ae;--rate:#953800;--ac:rgba(45,164,78,.25);--gap:rgba(140,149,159,.3)}"
    "body{margin:0}section{break-inside:avoid}}\n"
    "body{font:14px/1.4 system-ui,-apple-system,\"Segoe UI\",sans-serif;color:var(--fg);background:var(--bg);"
    "margin:24px;max-width:840px}\n"
    "h1{font-size:22px;margin:0 0 8px}h2{font-size:18px;margin:28px 0 4px}h3{font-size:13px;font-weight:600;"
    "color:var(--muted);margin:10px 0 0}\n"
    "svg{display:block;width:100%;height:auto}text{font-size:11px;fill:var(--muted)}"
    ".value-labels text{text-anchor:end}.time-labels text{text-anchor:middle}\n"
    ".grid{fill:none;stroke:var(--grid)}.zero,.frame{fill:none;stroke:var(--frame)}"
    ".series{fill:none;stroke:var(--line);stroke-width:1.6;stroke-linejoin:round;stroke-linecap:round}"
    ".rate .series{stroke:var(--rate)}.ac rect{fill:var(--ac)}.gap rect{fill:var(--gap)}"
    ".event{stroke-width:1.5;stroke-dasharray:4 3}.e2{stroke:var(--e2)}.e3{stroke:var(--e3)}"
    ".e4{stroke:var(--e4)}.e5{stroke:var(--e5)}\n"
    ".legend{display:flex;flex-wrap:wrap;gap:4px 18px;list-style:none;padding:0;margin:8px 0;color:var(--muted)}"
    ".key{display:inline-block;width:14px;height:10px;margin-right:6px;vertical-align:baseline}"
    ".key.ac{background:var(--ac)}.key.gap{background:var(--gap)}.key.event{width:0;height:12px;"
    "border-left:2px dashed}.key.e2{border-color:var(--e2)}.key.e3{border-color:var(--e3)}"
    ".key.e4{border-color:var(--e4)}.key.e5{border-color:var(--e5)}\n"
    "table{border-collapse:collapse;margin-top:10px}th,td{padding:2px 16px 2px 0;text-align:left}"
    "th{font-weight:normal;color:var(--muted)}.skipped{color:var(--e5)}\n";

namespace {

void Append(std::string& out, const char* text) { out += text; }

// FileTime counts units of 100 ns, so one second is 10,000,000 of them.
Text TimeText(std::int64_t seconds) {
  return FormatFileTime(FileTime::FromValue(static_cast<std::uint64_t>(seconds) * 10000000u), kDateAndTime);
}

// Needs at least one entry, and entries sorted by time; the caller skips empty batteries.
void AppendSummary(std::string& out, std::span<const LogSample> samples, std::int64_t gap_seconds) {
  std::int64_t on_battery = 0;
  // low and high start outside 0 to 100, so the first known percentage replaces both, and a high
  // still below zero means that none was known.
  double discharge_watts = 0.0, low = 101.0, high = -1.0;
  std::size_t discharging = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const LogSample& sample = samples[i];
    // A step counts as time on battery when its earlier entry was off AC. A step over a gap is
    // left out, since the log does not tell what happened in it.
    if (i > 0 && !samples[i - 1].OnAc && !IsGapBefore(samples, i, gap_seconds))
      on_battery += sample.Time - samples[i - 1].Time;
    // A negative rate is a discharge: -12500 mW adds 12.5 W. The average is per entry, not
    // weighted by time.
    if (sample.RateKnown && sample.RateMw < 0) {
      discharge_watts += -sample.RateMw / 1000.0;
      ++discharging;
    }
    if (sample.Percent >= 0.0) {
      low = std::min(low, sample.Percent);
      high = std::max(high, sample.Percent);
    }
  }
  Append(out, "<table class=\"summary\">");
  AppendChartRow(out, 1444, TimeText(samples.front().Time));
  AppendChartRow(out, 1445, TimeText(samples.back().Time));
  AppendChartRow(out, 1446,
                 on_battery > 0 ? FormatDuration(static_cast<std::uint32_t>(on_battery)) : Text(u"00:00:00"));
  AppendChartRow(out, 1447, discharging ? Format(u"%0.2f %s", discharge_watts / discharging, LoadText(1454)) : Text());
  // Without a known percentage low is still 101, which must not be shown.
  AppendChartRow(out, 1448, FormatPercent(high < 0.0 ? kNoPercent : low));
  AppendChartRow(out, 1449, FormatPercent(high));
  Append(out, "</table>\n");
}

void AppendLegend(std::string& out) {
  Append(out, "<ul class=\"legend\"><li><span class=\"key ac\"></span>");
  AppendChartText(out, 1450);
  Append(out, "</li><li><span class=\"key gap\"></span>");
  AppendChartText(out, 1451);
  Append(out, "</li>");
  // The event number picks both the class and the text: event 3 gives e3 and string 1303, the text
  // its markers take from EventNames[2].
  for (int event = kLogSuspend; event <= kLogLowBattery; ++event) {
    Append(out, "<li><span class=\"key event e");
    out += static_cast<char>('0' + event);
    Append(out, "\"></span>");
    AppendChartText(out, 1300 + static_cast<std::uint32_t>(event));
    Append(out, "</li>");
  }
  Append(out, "</ul>\n");
}

}  // namespace

std::string ChartReportHtml(LogHistory& history) {
  std::int64_t first = INT64_MAX, last = INT64_MIN;
  for (auto& samples : history.Batteries) {
    // Stable, so entries of the same second stay in the order they were logged; IsGapBefore looks
    // at the event of the entry just before.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const LogSample& a, const LogSample& b) { return a.Time < b.Time; });
    if (samples.empty()) continue;
    first = std::min(first, samples.front().Time);
    last = std::max(last, samples.back().Time);
  }
  // With no entries the limits are still at their extremes, and last - first would overflow.
  if (first > last) first = last = 0;
  // A single moment still gets an axis: a minute either side.
  if (first == last) first -= 30, last += 30;

  ChartContext context;
  context.Ticks = TimeTicks(first, last);
  context.GapSeconds = GapThreshold(history);
  for (int i = 0; i < 5; ++i) context.EventNames[i] = LoadText(1301 + static_cast<std::uint32_t>(i));
  ChartFrame capacity;
  capacity.First = first;
  capacity.Last = last;
  ChartFrame rate = capacity;
  // The rate chart shares the time range, so a moment has the same x in both charts. Both frames
  // leave 28 units under the plot for the time labels.
  rate.Height = 180;
  rate.PlotHeight = 140;

  std::string out;
  out.reserve(64 * 1024);
  Append(out, "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
              "<meta name=\"color-scheme\" content=\"light dark\"><title>");
  AppendChartText(out, 1440);
  Append(out, "</title>\n<style>\n");
  Append(out, kChartStyle);
  Append(out, "</style></head>\n<body>\n<h1>");
  AppendChartText(out, 1440);
  Append(out, "</h1>\n");
  AppendLegend(out);
  if (history.SkippedLines > 0) {
    Append(out, "<p class=\"skipped\">");
    AppendEscaped(out, Format(LoadText(1452), static_cast<int>(std::min<std::size_t>(history.SkippedLines, INT32_MAX))));
    Append(out, "</p>\n");
  }
  int number = 0;
  for (const auto& samples : history.Batteries) {
    // Counted before the empty check, so a battery keeps its number: with entries only in the
    // first and third, the titles say 1 and 3.
    ++number;
    if (samples.empty()) continue;
    const Text title = Format(LoadText(1441), number);
    Append(out, "<section>\n<h2>");
    AppendEscaped(out, title);
    Append(out, "</h2>\n<h3>");
    AppendChartText(out, 1442);
    Append(out, "</h3>\n");
    AppendChartSvg(out, samples, ChartSeries::Percent, capacity, context, title + u" " + LoadText(1442));
    Append(out, "<h3>");
    AppendChartText(out, 1443);
    Append(out, "</h3>\n");
    AppendChartSvg(out, samples, ChartSeries::RateWatts, rate, context, title + u" " + LoadText(1443));
    AppendSummary(out, samples, context.GapSeconds);
    Append(out, "</section>\n");
  }
  Append(out, "</body></html>\n");
  return out;
}

SaveResult WriteChartReport(LogHistory& history, TextView file_name) {
  return SaveBytes(file_name, ChartReportHtml(history));
}

}  // namespace ohm
