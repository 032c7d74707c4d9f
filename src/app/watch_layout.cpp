#include "app/watch_layout.h"

#include <string>
#include <vector>

namespace ohm {

namespace {

struct Line {
  std::string_view Text;
  bool Wanted;  // shown before any other line
  bool Shown = false;
};

// A colour escape at the start of a line is no part of its words.
std::string_view Plain(std::string_view line) {
  while (line.starts_with("\x1b[")) {
    const std::size_t end = line.find('m');
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + 1);
  }
  return line;
}

// A battery's heading (its name) and its State and Time lines.
bool IsWanted(std::string_view line) {
  const std::string_view plain = Plain(line);
  if (plain.empty()) return false;
  if (plain[0] != ' ') return plain.starts_with("BAT") || plain.find(": ") == std::string_view::npos;
  const std::string_view label = plain.substr(plain.find_first_not_of(' '));
  return label.starts_with("State:") || label.starts_with("Time ");
}

}  // namespace

std::string FitWatchPage(std::string_view page, int rows) {
  std::vector<Line> lines;
  while (!page.empty()) {
    const std::size_t end = page.find('\n');
    const std::string_view text = page.substr(0, end);
    lines.push_back({text, IsWanted(text)});
    page.remove_prefix(end == std::string_view::npos ? page.size() : end + 1);
  }
  std::size_t room = rows <= 0 || static_cast<std::size_t>(rows) >= lines.size() ? lines.size()
                                                                                   : static_cast<std::size_t>(rows) - 1;
  const bool cut = room < lines.size();
  for (int pass = 0; pass < 2; ++pass) {
    for (Line& line : lines) {
      if (room == 0) break;
      if (line.Shown || (pass == 0 && !line.Wanted)) continue;
      line.Shown = true;
      --room;
    }
  }
  std::string out;
  std::size_t hidden = 0;
  for (const Line& line : lines) {
    if (!line.Shown) {
      ++hidden;
      continue;
    }
    out.append(line.Text);
    out += '\n';
  }
  if (cut && rows > 0) out += "... " + std::to_string(hidden) + " more lines (a taller window shows them)\n";
  return out;
}

}  // namespace ohm
