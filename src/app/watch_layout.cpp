#include "app/watch_layout.h"

#include <string>
#include <vector>

#include "core/format.h"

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

// Appends the line cut at `columns` characters; colour escapes take no room,
// and a line cut inside a colour ends it.
void AppendCut(std::string& out, std::string_view line, int columns) {
  if (columns <= 0) {
    out.append(line);
    return;
  }
  int used = 0;
  bool coloured = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b') {
      const std::size_t end = line.find('m', i);
      if (end == std::string_view::npos) break;
      out.append(line.substr(i, end + 1 - i));
      coloured = true;
      i = end;
      continue;
    }
    const bool starts_character = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    if (starts_character && used++ == columns) {
      if (coloured) out += "\x1b[0m";
      return;
    }
    out += line[i];
  }
}

}  // namespace

std::string FitWatchPage(std::string_view page, int rows, int columns, TextView hidden_mark) {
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
    AppendCut(out, line.Text, columns);
    out += '\n';
  }
  if (cut) {
    AppendCut(out, ToUtf8(Format(hidden_mark, static_cast<int>(hidden))), columns);
    out += '\n';
  }
  return out;
}

}  // namespace ohm
