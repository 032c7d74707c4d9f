/*
 * Reads and edits INI text through an index of offsets instead of copies of the names and values.
 * ParseIni builds the entries in file order, so a section's keys are the entries between its
 * header and the next header, and lookups rely on that order. An edit changes the text and then
 * corrects the offsets of the entries at and behind it, which keeps the index valid without
 * parsing again. A function that inserts or replaces characters must therefore update text and
 * entries together.
 */
#include "core/ini_document.h"

namespace ohm {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr TextView kNewLine = u"\r\n";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

TextView Trim(TextView text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Narrows [start, end) of the text to its non-blank part.
void TrimSpan(const Text& text, std::size_t& start, std::size_t& end) {
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
}

// Offsets fit 32 bits because ParseIni indexes no text above kMaxIniChars and SetIniValue refuses
// edits that would pass it.
std::uint32_t Pos(std::size_t n) { return static_cast<std::uint32_t>(n); }

// Adds the entry of the line [start, end), if it is a section header or a key
// inside a section.
void IndexLine(const Text& text, std::size_t start, std::size_t end, std::size_t next,
               std::vector<IniEntry>& entries) {
  TrimSpan(text, start, end);
  if (start == end || text[start] == u';') return;
  if (text[start] == u'[') {
    // Searching backwards makes "[a]b]" the section "a]b". With no ']' at all the line falls
    // through and is tried as a key line.
    std::size_t close = end - 1;
    while (close > start && text[close] != u']') --close;
    if (close > start) {
      std::size_t name_start = start + 1;
      std::size_t name_end = close;
      TrimSpan(text, name_start, name_end);
      entries.push_back({Pos(name_start), Pos(name_end - name_start), 0, 0, Pos(next), true});
      return;
    }
  }
  // This also guarantees that entry 0, when there is one, is a section header.
  if (entries.empty()) return;  // no section yet
  std::size_t equals = start;
  while (equals < end && text[equals] != u'=') ++equals;
  if (equals == end) return;
  std::size_t name_end = equals;
  TrimSpan(text, start, name_end);
  if (start == name_end) return;
  std::size_t value_start = equals + 1;
  while (value_start < end && IsBlank(text[value_start])) ++value_start;
  // The end was trimmed above, so only blanks in front of the value had to be passed. For "a ="
  // the value start equals the end and the length is 0, which still gives ReplaceValue a place to
  // write.
  entries.push_back({Pos(start), Pos(name_end - start), Pos(value_start), Pos(end - value_start),
                     Pos(next), false});
}

TextView NameOf(const IniDocument& document, const IniEntry& entry) {
  return TextView(document.text).substr(entry.name_start, entry.name_length);
}

// Stops at the first header of that name, so the keys under a repeated header are not reached.
std::size_t FindSection(const IniDocument& document, TextView name) {
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    const IniEntry& entry = document.entries[i];
    if (entry.is_section && EqualsNoCase(NameOf(document, entry), name)) return i;
  }
  return kNone;
}

// The key's entry in the section; kNone when missing. `last` receives the
// section's last entry, after which a new key belongs.
std::size_t FindKey(const IniDocument& document, std::size_t section, TextView name,
                    std::size_t& last) {
  // Starting at the header itself covers a section without keys: a new key then goes directly
  // below the header line.
  last = section;
  for (std::size_t i = section + 1; i < document.entries.size(); ++i) {
    const IniEntry& entry = document.entries[i];
    if (entry.is_section) break;
    if (EqualsNoCase(NameOf(document, entry), name)) return i;
    last = i;
  }
  return kNone;
}

// Moves the entries from `first` on by `delta` characters.
void ShiftEntries(IniDocument& document, std::size_t first, std::ptrdiff_t delta) {
  // The offset is widened to a signed type before adding because delta is negative when a value
  // gets shorter.
  for (std::size_t i = first; i < document.entries.size(); ++i) {
    IniEntry& entry = document.entries[i];
    entry.name_start = Pos(static_cast<std::ptrdiff_t>(entry.name_start) + delta);
    entry.next_line = Pos(static_cast<std::ptrdiff_t>(entry.next_line) + delta);
    if (!entry.is_section) {
      entry.value_start = Pos(static_cast<std::ptrdiff_t>(entry.value_start) + delta);
    }
  }
}

void ReplaceValue(IniDocument& document, std::size_t index, TextView value) {
  IniEntry& entry = document.entries[index];
  // Taken before value_length is overwritten below. Replacing "5" by "120" gives 2, replacing
  // "120" by "5" gives -2.
  const std::ptrdiff_t delta =
      static_cast<std::ptrdiff_t>(value.size()) - static_cast<std::ptrdiff_t>(entry.value_length);
  document.text.replace(entry.value_start, entry.value_length, value);
  entry.value_length = Pos(value.size());
  // The name and the value start lie before the change and stay; only the start of the following
  // line moves for this entry. The later entries move as a whole.
  entry.next_line = Pos(static_cast<std::ptrdiff_t>(entry.next_line) + delta);
  ShiftEntries(document, index + 1, delta);
}

// Where a line inserted at `pos` starts: a last line without a line end gets one first.
std::size_t OpenLineAt(IniDocument& document, std::size_t pos) {
  const Text& text = document.text;
  // A position inside the text comes from a next_line and so already follows a line break; only
  // the end of the text can lack one.
  if (pos == text.size() && !text.empty() && !IsLineBreak(text.back())) {
    document.text.insert(pos, kNewLine);
    // The entry of the unfinished last line pointed at the old end. For "[a]\nb=1" that is 7, and
    // it becomes 9 once the line end is added.
    for (IniEntry& entry : document.entries) {
      if (entry.next_line == pos) entry.next_line = Pos(pos + kNewLine.size());
    }
    return pos + kNewLine.size();
  }
  return pos;
}

// Appends "key=value" plus a line end to `line` and returns the key's entry
// for a line that starts at `line_start`.
IniEntry AppendKeyLine(Text& line, std::size_t line_start, TextView key, TextView value) {
  // Counting from the current size of the line lets AppendSection pass a buffer that already holds
  // the header line.
  const std::size_t key_start = line_start + line.size();
  line.append(key).append(u"=");
  const std::size_t value_start = line_start + line.size();
  line.append(value).append(kNewLine);
  return {Pos(key_start), Pos(key.size()), Pos(value_start), Pos(value.size()),
          Pos(line_start + line.size()), false};
}

void InsertKey(IniDocument& document, std::size_t after, TextView key, TextView value) {
  // The new line goes directly below the section's last indexed line, ahead of comments or blank
  // lines that follow it. OpenLineAt may lengthen the text, so its result, not the old next_line,
  // is the place to insert.
  const std::size_t pos = OpenLineAt(document, document.entries[after].next_line);
  Text line;
  const IniEntry entry = AppendKeyLine(line, pos, key, value);
  document.text.insert(pos, line);
  document.entries.insert(document.entries.begin() + static_cast<std::ptrdiff_t>(after) + 1, entry);
  // The new entry, at after + 1, was built with its final offsets; shifting it too would count the
  // line twice.
  ShiftEntries(document, after + 2, static_cast<std::ptrdiff_t>(line.size()));
}

void AppendSection(IniDocument& document, TextView section, TextView key, TextView value) {
  const std::size_t pos = OpenLineAt(document, document.text.size());
  Text lines = u"[";
  lines.append(section).append(u"]");
  // The name starts one past '['. The line end is not in the buffer yet, so its size is added for
  // next_line. Nothing lies behind the new section, so no entries need shifting.
  const IniEntry header{Pos(pos + 1), Pos(section.size()), 0, 0,
                        Pos(pos + lines.size() + kNewLine.size()), true};
  lines.append(kNewLine);
  const IniEntry entry = AppendKeyLine(lines, pos, key, value);
  document.text.append(lines);
  document.entries.push_back(header);
  document.entries.push_back(entry);
}

bool HasLineBreak(TextView text) {
  return text.find_first_of(u"\r\n") != TextView::npos;
}

// Each refused form would read back as something else: ';' as a comment, '[' possibly as a header,
// and the key "a=b" with value 1 as key "a" with value "b=1".
bool CanHoldKey(TextView key) {
  return !key.empty() && key.front() != u';' && key.front() != u'[' &&
         key.find(u'=') == TextView::npos;
}

}  // namespace

IniDocument ParseIni(Text text) {
  IniDocument document;
  document.text = std::move(text);
  if (document.text.size() > kMaxIniChars) return document;
  const Text& all = document.text;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = start;
    while (end < all.size() && !IsLineBreak(all[end])) ++end;
    std::size_t next = end;
    // CR LF counts as one break, so "a\r\nb" has its next line at 3. A last line without a break
    // gives next equal to the text size, which ends the loop.
    if (next < all.size()) next += (all[next] == u'\r' && next + 1 < all.size() && all[next + 1] == u'\n') ? 2 : 1;
    IndexLine(all, start, end, next, document.entries);
    start = next;
  }
  return document;
}

std::optional<TextView> FindIniValue(const IniDocument& document, TextView section, TextView key) {
  const std::size_t s = FindSection(document, Trim(section));
  if (s == kNone) return std::nullopt;
  std::size_t last = 0;
  const std::size_t k = FindKey(document, s, Trim(key), last);
  if (k == kNone) return std::nullopt;
  const IniEntry& entry = document.entries[k];
  TextView value = TextView(document.text).substr(entry.value_start, entry.value_length);
  // The length test keeps a value that is a single quote character from being taken as both the
  // opening and the closing quote.
  if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

bool SetIniValue(IniDocument& document, TextView section, TextView key, TextView value) {
  section = Trim(section);
  key = Trim(key);
  if (!CanHoldKey(key) || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
    return false;
  }
  // Room for the longest edit: a new section with its key, quotes and line ends.
  if (document.text.size() + section.size() + key.size() + value.size() + 16 > kMaxIniChars) {
    return false;
  }
  // Declared outside the block because the value views this buffer until the edit below has copied
  // it.
  Text quoted;
  if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()))) {
    quoted.append(u"\"").append(value).append(u"\"");
    value = quoted;
  }
  const std::size_t s = FindSection(document, section);
  if (s == kNone) {
    AppendSection(document, section, key, value);
    return true;
  }
  // FindKey leaves in this variable the entry after which InsertKey has to place a missing key.
  std::size_t last = s;
  const std::size_t k = FindKey(document, s, key, last);
  if (k != kNone) {
    ReplaceValue(document, k, value);
  } else {
    InsertKey(document, last, key, value);
  }
  return true;
}

}  // namespace ohm
