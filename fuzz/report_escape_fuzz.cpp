// The input is a UTF-16 cell text; its first code unit also picks the size of
// the bounded buffers. Traps when escaping, comma quoting or element naming
// writes past its buffer, leaves it unterminated, or gives anything but a
// clean prefix of the unbounded result; then writes the text as a cell in all
// seven formats, which must not crash.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "itemlist/item_list.h"
#include "itemlist/report_escape.h"
#include "platform/files.h"

namespace {

constexpr std::size_t kGuard = 16;
constexpr char16_t kUnwritten = 0xA5A5;

void CheckGuard(const std::vector<char16_t>& buffer, std::size_t capacity) {
  for (std::size_t i = capacity; i < buffer.size(); ++i) {
    if (buffer[i] != kUnwritten) std::abort();
  }
}

void CheckEscape(ohm::TextView text, std::size_t capacity) {
  std::vector<char16_t> full(text.size() * 6 + 1);
  const std::size_t full_length = ohm::EscapeMarkup(text, full);
  std::vector<char16_t> bounded(capacity + kGuard, kUnwritten);
  const std::size_t n = ohm::EscapeMarkup(text, std::span<char16_t>(bounded.data(), capacity));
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
  if (lt != ohm::TextView::npos && kept.substr(lt, 4) != u"<br>") std::abort();
  if (n > 0 && n < full_length && full[n] >= 0xDC00 && full[n] <= 0xDFFF && kept.back() >= 0xD800 &&
      kept.back() <= 0xDBFF)
    std::abort();
}

void CheckCommaField(ohm::TextView text, std::size_t capacity) {
  std::vector<char16_t> scratch(capacity + kGuard, kUnwritten);
  const ohm::TextView field = ohm::CommaField(text, std::span<char16_t>(scratch.data(), capacity));
  CheckGuard(scratch, capacity);
  if (text.find_first_of(u",\"") == ohm::TextView::npos) {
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

void CheckElementName(ohm::TextView text) {
  std::array<char16_t, ohm::kXmlNameChars + kGuard> buffer;
  buffer.fill(kUnwritten);
  const ohm::TextView name =
      ohm::XmlElementName(text, std::span<char16_t, ohm::kXmlNameChars>(buffer.data(), ohm::kXmlNameChars));
  for (std::size_t i = ohm::kXmlNameChars; i < buffer.size(); ++i) {
    if (buffer[i] != kUnwritten) std::abort();
  }
  if (name.size() != std::min(text.size(), ohm::kXmlNameChars - 1) || buffer[name.size()] != 0) std::abort();
  for (char16_t c : name) {
    if ((c >= u'A' && c <= u'Z') || c == u' ' || c == u'/' || c == u'\\' || c == u'(' || c == u')') std::abort();
  }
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

class CountingFile : public ohm::OutputFile {
 public:
  bool Write(const void* bytes, std::size_t count) override {
    if (count != 0 && bytes == nullptr) std::abort();
    total += count;
    return true;
  }
  std::uint64_t Size() override { return total; }
  std::size_t total = 0;
};

constexpr ohm::ColumnDef kColumns[] = {{0, 6, 0, 100, 1001, {}, 1, 20}, {1, 6, 0, 100, 1002, {}, 0, 3}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ohm::Text text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
  const std::size_t capacity = text.empty() ? 0 : text[0] % 64;

  CheckEscape(text, capacity);
  CheckCommaField(text, capacity);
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
  for (ohm::ReportFormat format = ohm::kReportPlainText; format <= ohm::kReportXml; ++format) {
    CountingFile file;
    if (!list.WriteItem(file, list.ItemAt(0), format)) std::abort();
    if (format != ohm::kReportCommaDelimited && file.total % 2 != 0) std::abort();
  }
  return 0;
}
