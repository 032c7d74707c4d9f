// Shared by the report tests: a small list of four text columns whose second
// column is hidden and whose last column was moved to the far left, files that
// record every write, and the golden reports.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../lang/lang_test_support.h"
#include "../test_paths.h"
#include "itemlist/item_list.h"
#include "itemlist/list_view_model.h"
#include "itemlist/report_html.h"
#include "itemlist/report_writer.h"
#include "lang/language_settings.h"
#include "lang/load_text.h"
#include "platform/fake/fake_platform.h"

namespace ohm::test {

using Cells = std::array<Text, 4>;

class ReportRow : public ListItem {
 public:
  explicit ReportRow(Cells cells) : cells(std::move(cells)) {}
  // Column 3 is written into the buffer, the others are held by the row.
  const char16_t* GetText(int column, std::span<char16_t> buffer) const override {
    const Text& text = cells[static_cast<std::size_t>(column)];
    if (column != 3) return text.c_str();
    const std::size_t n = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), n, buffer.begin());
    buffer[n] = u'\0';
    return buffer.data();
  }
  Cells cells;
  bool savable = true;
};

// A page as the battery pages are: its HTML head and foot are the battery page's.
class ReportList : public ItemList {
 public:
  ReportList() { SetTitleId(8); }
  RowStorage& ItemStorage() override { return rows_; }
  const RowStorage& ItemStorage() const override { return rows_; }
  bool IsItemSavable(const ListItem& item, int row) override { return static_cast<const ReportRow&>(item).savable; }
  bool IncludeInSaveAll(const ListItem& item) override { return static_cast<const ReportRow&>(item).savable; }
  void WriteHtmlHead(OutputFile& file, ReportFormat format) override { WriteBatteryPageHead(*this, file, format); }
  void WriteHtmlFoot(OutputFile& file, ReportFormat format) override { WriteBatteryPageFoot(*this, file, format); }

 private:
  RowBlock<ReportRow> rows_;
};

// "Event Time", "Power State" (hidden), "% Capacity" (wraps, HTML width 40), "Capacity Value".
inline constexpr ColumnDef kReportColumns[] = {
    {0, 6, 0, 120, 1001, {}, 1, 12},
    {1, 6, 0, 0, 1002, {}, 1, 20},
    {2, 6, 0, 100, 1003, {u'4', u'0'}, 0, 4},
    {3, 6, 0, 100, 1004, {}, 1, 10},
};

// Texts that need escaping, quoting, cutting, padding and converting.
inline std::vector<Cells> ReportRows() {
  return {
      {u"10:00:00", u"Charging", u"85", u"1,234 mWh"},
      {u"Say \"hi\" <b>&", u"x", u" 7", u"31.5 \u00B0C"},
      {u"a\nb", u"y", u"", u"\u03A9\tz"},
  };
}

// Sets the list up with an in-memory control, or without one as the
// command-line export does, with the same visible columns: 3, 0, 2.
inline void SetUpReportList(ItemList& list, const std::vector<Cells>& rows, bool with_control) {
  list.Setup(with_control ? std::make_unique<ListViewModel>() : nullptr, kReportColumns, 1);
  if (with_control) {
    list.InsertColumns();
    list.Control()->SetColumn(3, nullptr, 0);
  } else {
    const ColumnLayoutEntry layout[] = {{100, 1}, {0, 2}, {100, 3}, {100, 0}};
    std::copy(std::begin(layout), std::end(layout), list.Layout().Entries().begin());
  }
  for (const Cells& cells : rows) {
    ListItem* stored = list.AddItem(ReportRow(cells));
    ASSERT_NE(stored, nullptr);
    if (with_control) list.InsertRow(*stored, list.ItemCount() - 1);
  }
}

// UTF-16LE bytes of a text, with the byte-order mark in front when asked.
inline std::string Utf16Bytes(TextView text, bool byte_order_mark = false) {
  std::string bytes = byte_order_mark ? std::string("\xFF\xFE") : std::string();
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// A file of tests/fixtures/reports/ as it stands.
inline std::string GoldenBytes(const char* name) {
  const std::string path = ToUtf8(SourcePath((std::string("tests/fixtures/reports/") + name).c_str()));
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A golden report kept as UTF-8, as the UTF-16LE file with byte-order mark.
inline std::string GoldenUtf16(const char* name) { return Utf16Bytes(FromUtf8(GoldenBytes(name)), true); }

// Files whose output files record every write; write number `fail_at`
// (counted from 0 across all of them) fails with `fail_error` and writes nothing.
class RecordingFiles final : public Files {
 public:
  explicit RecordingFiles(FakeFiles& inner) : inner_(inner) {}
  std::vector<std::string> writes;
  int fail_at = -1;
  int fail_error = 0;

  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override { return Wrap(inner_.CreateForWrite(path)); }
  std::unique_ptr<OutputFile> OpenForAppend(TextView path) override { return Wrap(inner_.OpenForAppend(path)); }
  std::unique_ptr<OutputFile> StandardOutput() override { return Wrap(inner_.StandardOutput()); }
  bool ReadFile(TextView path, std::string& bytes, std::size_t max) override { return inner_.ReadFile(path, bytes, max); }
  bool ReplaceFileContents(TextView path, const std::string& bytes) override { return inner_.ReplaceFileContents(path, bytes); }
  bool RemoveFile(TextView path) override { return inner_.RemoveFile(path); }
  bool Exists(TextView path) override { return inner_.Exists(path); }
  Text TempFolder() override { return inner_.TempFolder(); }
  Text ExecutablePath() override { return inner_.ExecutablePath(); }
  int LastError() override { return inner_.LastError(); }
  Text ErrorMessage(int code) override { return inner_.ErrorMessage(code); }

 private:
  class File final : public OutputFile {
   public:
    File(RecordingFiles& owner, std::unique_ptr<OutputFile> inner) : owner_(owner), inner_(std::move(inner)) {}
    bool Write(const void* bytes, std::size_t count) override {
      const bool fail = static_cast<int>(owner_.writes.size()) == owner_.fail_at;
      owner_.writes.emplace_back(static_cast<const char*>(bytes), count);
      if (fail) {
        owner_.inner_.last_error = owner_.fail_error;
        return false;
      }
      return inner_->Write(bytes, count);
    }
    std::uint64_t Size() override { return inner_->Size(); }

   private:
    RecordingFiles& owner_;
    std::unique_ptr<OutputFile> inner_;
  };

  std::unique_ptr<OutputFile> Wrap(std::unique_ptr<OutputFile> file) {
    if (!file) return nullptr;
    return std::make_unique<File>(*this, std::move(file));
  }

  FakeFiles& inner_;
};

// Fake platform, no language file and a fresh text cache for every test.
class ReportTest : public LanguageTest {
 protected:
  std::string Written(TextView path) { return platform_.files.Contents(path); }
};

}  // namespace ohm::test
