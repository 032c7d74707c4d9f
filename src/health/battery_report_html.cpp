// The HTML form: not XML (void tags, a script), so the two tables are found
// by their headings and read cell by cell. Only the report's own shape is
// relied on: <h2>heading</h2> ... <table> rows of <td> cells </table>.
#include <algorithm>
#include <string>
#include <vector>

#include "core/civil_days.h"
#include "health/battery_report_parts.h"

namespace ohm::battery_report {

namespace {

constexpr std::string_view kNamespace = "http://schemas.microsoft.com/battery/2012";
constexpr std::size_t npos = std::string_view::npos;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::size_t FindNoCase(std::string_view text, std::string_view pattern, std::size_t from = 0) {
  if (pattern.size() > text.size()) return npos;
  for (std::size_t i = from; i + pattern.size() <= text.size(); ++i) {
    std::size_t j = 0;
    while (j < pattern.size() && Lower(text[i + j]) == pattern[j]) ++j;
    if (j == pattern.size()) return i;
  }
  return npos;
}

// The next tag "<name" (not "<names") at or after `from`.
std::size_t FindTag(std::string_view text, std::string_view name, std::size_t from) {
  for (std::size_t at = FindNoCase(text, name, from); at != npos; at = FindNoCase(text, name, at + 1)) {
    const std::size_t after = at + name.size();
    if (after == text.size()) return npos;
    const char c = text[after];
    if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n') return at;
  }
  return npos;
}

// Where the content of the tag starting at `tag` begins.
std::size_t AfterTag(std::string_view text, std::size_t tag) {
  const std::size_t end = text.find('>', tag);
  return end == npos ? text.size() : end + 1;
}

void AppendCodePoint(std::string& out, std::uint32_t c) {
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  AppendUtf8CodePoint(out, c);
}

// "&amp;" and the like at text[at]; the length taken, 0 when it is no reference.
std::size_t DecodeReference(std::string_view text, std::size_t at, std::string& out) {
  const std::size_t semicolon = text.substr(at, 12).find(';');
  if (semicolon == npos) return 0;
  const std::size_t end = at + semicolon;
  const std::string_view name = text.substr(at + 1, end - at - 1);
  static constexpr struct {
    std::string_view Name;
    std::uint32_t Code;
  } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& named : kNamed) {
    if (name == named.Name) {
      AppendCodePoint(out, named.Code);
      return end - at + 1;
    }
  }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  std::uint32_t code = 0;
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (hex && Lower(c) >= 'a' && Lower(c) <= 'f') d = Lower(c) - 'a' + 10;
    if (d < 0) return 0;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
  }
  AppendCodePoint(out, code);
  return end - at + 1;
}

// The text of a piece of HTML: tags dropped, references decoded, runs of
// ASCII blanks (the report's CR CR LF line ends among them) made one space, trimmed.
std::string PlainText(std::string_view html) {
  std::string out;
  bool blank = false;
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t end = html.find('>', i);
      i = end == npos ? html.size() : end + 1;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      blank = true;
      ++i;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    const std::size_t taken = c == '&' ? DecodeReference(html, i, out) : 0;
    if (taken == 0) out += c;
    i += taken == 0 ? 1 : taken;
  }
  return out;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

using Row = std::vector<std::string>;

// The table after the heading of that text and before the next heading;
// its rows' cell texts. False when there is no such heading or its table
// does not end.
bool ReadTable(std::string_view html, std::string_view heading, std::vector<Row>& rows) {
  std::size_t table = npos;
  for (std::size_t h = FindTag(html, "<h2", 0), end = 0; h != npos; h = FindTag(html, "<h2", end)) {
    const std::size_t start = AfterTag(html, h);
    end = FindNoCase(html, "</h2", start);
    if (end == npos) return false;
    if (!SameNoCase(PlainText(html.substr(start, end - start)), heading)) continue;
    table = FindTag(html, "<table", end);
    const std::size_t next_heading = FindTag(html, "<h2", end);
    if (table != npos && next_heading != npos && next_heading < table) table = npos;
    break;
  }
  if (table == npos) return false;
  const std::size_t body = AfterTag(html, table);
  const std::size_t body_end = FindNoCase(html, "</table", body);
  if (body_end == npos) return false;
  const std::string_view t = html.substr(body, body_end - body);
  for (std::size_t r = FindTag(t, "<tr", 0); r != npos;) {
    const std::size_t next = FindTag(t, "<tr", r + 1);
    const std::string_view row = t.substr(r, (next == npos ? t.size() : next) - r);
    Row cells;
    for (std::size_t d = FindTag(row, "<td", 0); d != npos;) {
      const std::size_t start = AfterTag(row, d);
      const std::size_t next_cell = FindTag(row, "<td", start);
      std::string_view cell = row.substr(start, (next_cell == npos ? row.size() : next_cell) - start);
      cell = cell.substr(0, FindNoCase(cell, "</td"));
      cells.push_back(PlainText(cell));
      d = next_cell;
    }
    if (!cells.empty()) rows.push_back(static_cast<Row&&>(cells));
    r = next;
  }
  return true;
}

enum class Figure { kNumber, kDash, kBad };

// "52.500 mWh", "52,500 mWh", "52 500 mWh" (blank, no-break or narrow
// no-break space), "52'500": whole milliwatt-hours, so only the digits count.
Figure ReadFigure(std::string_view text, std::uint32_t& value) {
  value = 0;
  if (text == "-") return Figure::kDash;
  static constexpr std::string_view kGroupMarks[] = {".", ",", " ", "'", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x99"};
  if (text.size() >= 4 && SameNoCase(text.substr(text.size() - 3), "mwh")) {
    text.remove_suffix(3);
    // The blank before the unit may be a no-break one.
    for (bool trimmed = true; trimmed;) {
      trimmed = false;
      for (std::string_view blank : {kGroupMarks[2], kGroupMarks[4], kGroupMarks[5]}) {
        if (text.size() > blank.size() && text.substr(text.size() - blank.size()) == blank) {
          text.remove_suffix(blank.size());
          trimmed = true;
        }
      }
    }
  }
  std::uint64_t n = 0;
  bool digits = false;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] >= '0' && text[i] <= '9') {
      n = n * 10 + static_cast<unsigned>(text[i] - '0');
      if (n > 0xFFFFFFFFu) return Figure::kBad;
      digits = true;
      ++i;
      continue;
    }
    std::size_t mark = 0;
    for (std::string_view m : kGroupMarks) {
      if (text.substr(i, m.size()) == m) mark = m.size();
    }
    // A mark only between digits.
    if (mark == 0 || !digits || i + mark >= text.size()) return Figure::kBad;
    i += mark;
  }
  if (!digits) return Figure::kBad;
  value = static_cast<std::uint32_t>(n);
  return Figure::kNumber;
}

// "2023-10-23 - 2023-11-12" or "2024-01-21": the period's last day.
bool ReadPeriodEnd(std::string_view text, std::int32_t& day) {
  if (text.size() == 10) return ReadIsoDate(text, day);
  std::int32_t first = 0;
  return text.size() == 23 && text.substr(10, 3) == " - " && ReadIsoDate(text.substr(0, 10), first) &&
         ReadIsoDate(text.substr(13), day);
}

void ReadBatteries(const std::vector<Row>& rows, Parsed& out) {
  for (const Row& row : rows) {
    if (row.size() < 2) continue;
    const std::string& label = row[0];
    const Text value = FromUtf8(row[1]);
    if (SameNoCase(label, "NAME")) {
      out.Batteries = row.size() - 1;
      out.Name = value;
    } else if (SameNoCase(label, "MANUFACTURER")) {
      out.Manufacturer = value;
    } else if (SameNoCase(label, "SERIAL NUMBER")) {
      out.Serial = value;
    } else if (SameNoCase(label, "CHEMISTRY")) {
      out.Chemistry = value;
    }
  }
}

void ReadHistory(const std::vector<Row>& rows, Parsed& out) {
  std::size_t period_column = 0, full_column = 1, design_column = 2;
  for (const Row& row : rows) {
    bool header = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (SameNoCase(row[i], "PERIOD")) period_column = i, header = true;
      if (SameNoCase(row[i], "FULL CHARGE CAPACITY")) full_column = i, header = true;
      if (SameNoCase(row[i], "DESIGN CAPACITY")) design_column = i, header = true;
    }
    if (header) continue;
    Period period;
    const bool readable =
        row.size() > std::max(period_column, std::max(full_column, design_column)) &&
        ReadPeriodEnd(row[period_column], period.Day) &&
        ReadFigure(row[full_column], period.FullMwh) != Figure::kBad &&
        ReadFigure(row[design_column], period.DesignMwh) != Figure::kBad;
    if (readable) {
      out.Periods.push_back(period);
    } else {
      ++out.SkippedRows;
    }
  }
}

}  // namespace

bool ParseHtmlReport(std::string_view html, Parsed& out) {
  // The report's own namespace is declared on its <html> element.
  const std::size_t body = FindTag(html, "<body", 0);
  if (body == npos || html.substr(0, body).find(kNamespace) == npos) return false;
  const std::string_view content = html.substr(body);
  std::vector<Row> history;
  if (!ReadTable(content, "Battery capacity history", history)) return false;
  std::vector<Row> batteries;
  if (ReadTable(content, "Installed batteries", batteries)) ReadBatteries(batteries, out);
  ReadHistory(history, out);
  return true;
}

}  // namespace ohm::battery_report
