// The input is a UTF-16 cell text; its first code unit also picks the size of
// the bounded buffers. Traps when escaping, comma quoting, one-line fields or
// element naming writes past its buffer, leaves it unterminated, or gives
// anything but a clean prefix of the unbounded result, when an element name is
// no XML name; then writes the text as a cell in all seven formats, which must
// not crash, and traps when the XML report is not well-formed or a delimited
// row holds a line break of its own.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itemlist/item_list.h"
#include "itemlist/report_escape.h"
#include "platform/files.h"
#include "xml_checker.h"

namespace {

constexpr std::size_t kGuard = 16;
constexpr char16_t kUnwritten = 0xA5A5;

void CheckGuard(const std::vector<char16_t>& buffer, std::size_t capacity) {
  for (std::size_t i = capacity; i < buffer.size(); ++i) {
    if (buffer[i] != kUnwritten) std::abort();
  }
}

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

void CheckEscape(ohm::TextView text, std::size_t capacity, ohm::Markup markup) {
  std::vector<char16_t> full(text.size() * 6 + 1);
  const std::size_t full_length = ohm::EscapeMarkup(text, full, markup);
  std::vector<char16_t> bounded(capacity + kGuard, kUnwritten);
  const std::size_t n = ohm::EscapeMarkup(text, std::span<char16_t>(bounded.data(), capacity), markup);
  CheckGuard(bounded, capacity);
  if (capacity == 0) {
    if (n != 0) std::abort();
    return;
  }
  if (n >= capacity || bounded[n] != 0 || n > full_length) std::abort();
  if (!std::equal(bounded.begin(), bounded.begin() + static_cast<std::ptrdiff_t>(n), full.begin())) std::abort();
  // It stops only when the next replacement (at most 6 units) does not fit,
  // and never inside an entity, a "<br>" or a surrogate pair.
  if (n < full_length && n + 6 < capacity) std::abort();
  const ohm::TextView kept(bounded.data(), n);
  const std::size_t amp = kept.rfind(u'&');
  if (amp != ohm::TextView::npos && kept.find(u';', amp) == ohm::TextView::npos) std::abort();
  const std::size_t lt = kept.rfind(u'<');
  if (lt != ohm::TextView::npos && (markup == ohm::Markup::kXml || kept.substr(lt, 4) != u"<br>")) std::abort();
  if (n > 0 && n < full_length && full[n] >= 0xDC00 && full[n] <= 0xDFFF && kept.back() >= 0xD800 &&
      kept.back() <= 0xDBFF)
    std::abort();
  // The XML text is the content of an element as it stands.
  if (markup == ohm::Markup::kXml) {
    const ohm::Text element = u"<a>" + ohm::Text(full.data(), full_length) + u"</a>";
    if (!xml_check::IsWellFormed(element)) std::abort();
  }
}

void CheckCommaField(ohm::TextView text, std::size_t capacity) {
  std::vector<char16_t> scratch(capacity + kGuard, kUnwritten);
  const ohm::TextView field = ohm::CommaField(text, std::span<char16_t>(scratch.data(), capacity));
  CheckGuard(scratch, capacity);
  if (text.find_first_of(u",\"\r\n") == ohm::TextView::npos) {
    if (field.data() != text.data() || field.size() != text.size()) std::abort();
    return;
  }
  if (field.empty()) {
    if (capacity >= 3) std::abort();
    return;
  }
  if (field.size() >= capacity || field.size() < 2 || field.front() != u'"' || field.back() != u'"') std::abort();
  // Undoubling the inside gives the start of the text.
  std::size_t t = 0;
  for (std::size_t i = 1; i + 1 < field.size(); ++i, ++t) {
    if (field[i] == u'"') {
      if (field[i + 1] != u'"') std::abort();
      ++i;
    }
    if (t >= text.size() || text[t] != field[i]) std::abort();
  }
}

void CheckOneLineField(ohm::TextView text, std::size_t capacity) {
  std::vector<char16_t> scratch(capacity + kGuard, kUnwritten);
  const ohm::TextView field = ohm::OneLineField(text, std::span<char16_t>(scratch.data(), capacity));
  CheckGuard(scratch, capacity);
  if (text.find_first_of(u"\t\r\n") == ohm::TextView::npos) {
    if (field.data() != text.data() || field.size() != text.size()) std::abort();
    return;
  }
  if (capacity == 0) {
    if (!field.empty()) std::abort();
    return;
  }
  // As much of the text as fits, never half a surrogate pair.
  if (field.size() >= capacity || scratch[field.size()] != 0 || field.size() != ohm::CutText(text, capacity - 1).size())
    std::abort();
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool blanked = text[i] == u'\t' || IsLineBreak(text[i]);
    if (field[i] != (blanked ? u' ' : text[i])) std::abort();
  }
}

void CheckElementName(ohm::TextView text) {
  std::array<char16_t, ohm::kXmlNameChars + kGuard> buffer;
  buffer.fill(kUnwritten);
  const ohm::TextView name =
      ohm::XmlElementName(text, std::span<char16_t, ohm::kXmlNameChars>(buffer.data(), ohm::kXmlNameChars));
  for (std::size_t i = ohm::kXmlNameChars; i < buffer.size(); ++i) {
    if (buffer[i] != kUnwritten) std::abort();
  }
  if (name.size() >= ohm::kXmlNameChars || buffer[name.size()] != 0 || !xml_check::IsName(name)) std::abort();
  // A title that is a name already, in lower case and short enough, is kept.
  const bool lower = std::none_of(text.begin(), text.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
  if (lower && text.size() < ohm::kXmlNameChars && xml_check::IsName(text) && name != text) std::abort();
}

class Row : public ohm::ListItem {
 public:
  explicit Row(ohm::TextView text) : text_(text) {}
  const char16_t* GetText(int column, std::span<char16_t> buffer) const override {
    const std::size_t n = std::min(text_.size(), buffer.size() - 1);
    std::copy_n(text_.begin(), n, buffer.begin());
    buffer[n] = u'\0';
    return buffer.data();
  }

 private:
  ohm::Text text_;
};

class List : public ohm::ItemList {
 public:
  ohm::RowStorage& ItemStorage() override { return rows_; }
  const ohm::RowStorage& ItemStorage() const override { return rows_; }

 private:
  ohm::RowBlock<Row> rows_;
};

class CapturingFile : public ohm::OutputFile {
 public:
  bool Write(const void* bytes, std::size_t count) override {
    if (count != 0 && bytes == nullptr) std::abort();
    if (count != 0) this->bytes.append(static_cast<const char*>(bytes), count);
    return true;
  }
  std::uint64_t Size() override { return bytes.size(); }
  ohm::Text Units() const {
    ohm::Text units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
      units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return units;
  }
  std::string bytes;
};

// One tab-delimited or tabular row: one line, with a tab after each of the
// `tabs` fields.
void CheckTabRow(ohm::TextView row, std::size_t tabs) {
  if (row.size() < 2 || row.substr(row.size() - 2) != u"\r\n") std::abort();
  const ohm::TextView body = row.substr(0, row.size() - 2);
  if (std::any_of(body.begin(), body.end(), IsLineBreak)) std::abort();
  if (static_cast<std::size_t>(std::count(body.begin(), body.end(), u'\t')) != tabs) std::abort();
}

// One comma-delimited row of `fields` fields: a line break only inside a
// quoted field, quotes only around a field and doubled inside it.
void CheckCommaRow(const std::string& row, std::size_t fields) {
  std::size_t i = 0;
  std::size_t count = 0;
  for (;;) {
    ++count;
    if (i < row.size() && row[i] == '"') {
      for (++i;; ++i) {
        if (i >= row.size()) std::abort();
        if (row[i] != '"') continue;
        if (i + 1 < row.size() && row[i + 1] == '"') {
          ++i;
          continue;
        }
        ++i;
        break;
      }
    } else {
      while (i < row.size() && row[i] != ',' && row[i] != '\r') {
        if (row[i] == '"' || row[i] == '\n') std::abort();
        ++i;
      }
    }
    if (i < row.size() && row[i] == ',') {
      ++i;
      continue;
    }
    if (row.compare(i, std::string::npos, "\r\n") != 0 || count != fields) std::abort();
    return;
  }
}

constexpr ohm::ColumnDef kColumns[] = {{0, 6, 0, 100, 1001, {}, 1, 20}, {1, 6, 0, 100, 1002, {}, 0, 3}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ohm::Text text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
  const std::size_t capacity = text.empty() ? 0 : text[0] % 64;

  CheckEscape(text, capacity, ohm::Markup::kHtml);
  CheckEscape(text, capacity, ohm::Markup::kXml);
  CheckCommaField(text, capacity);
  CheckOneLineField(text, capacity);
  CheckElementName(text);
  const ohm::TextView cut = ohm::CutText(text, capacity);
  if (cut.size() > capacity || cut.data() != text.data()) std::abort();

  static List list;
  static bool ready = false;
  if (!ready) {
    list.Setup(nullptr, kColumns, 1);
    ready = true;
  }
  list.ClearItems();
  list.AddItem(Row(text));
  list.BuildVisibleColumns();
  const std::size_t columns = list.VisibleColumns().size();
  for (ohm::ReportFormat format = ohm::kReportPlainText; format <= ohm::kReportXml; ++format) {
    CapturingFile file;
    if (format == ohm::kReportXml) list.WriteXmlHead(file);
    if (!list.WriteItem(file, list.ItemAt(0), format)) std::abort();
    if (format == ohm::kReportXml) list.WriteXmlFoot(file);
    if (format != ohm::kReportCommaDelimited && file.bytes.size() % 2 != 0) std::abort();
    switch (format) {
      case ohm::kReportTabDelimited: CheckTabRow(file.Units(), columns); break;
      case ohm::kReportTabular: CheckTabRow(file.Units(), 0); break;
      case ohm::kReportCommaDelimited: CheckCommaRow(file.bytes, columns); break;
      case ohm::kReportXml:
        if (!xml_check::IsWellFormed(file.Units())) std::abort();
        break;
      default: break;
    }
  }
  return 0;
}
