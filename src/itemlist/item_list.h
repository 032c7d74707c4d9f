// The controller of one report-style list: its rows, columns, layout and sort.
// Everything particular to a page lives in a subclass.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "itemlist/column_def.h"
#include "itemlist/list_item.h"
#include "itemlist/list_view_port.h"
#include "itemlist/report_types.h"
#include "itemlist/row_block.h"

namespace ohm {

// Bits 0 to 11 the column, 0x1000 descending; 0xFFFF stands for the current code.
using SortCode = std::uint32_t;
inline constexpr SortCode kSortColumnMask = 0x0FFF;
inline constexpr SortCode kSortDescending = 0x1000;
inline constexpr SortCode kCurrentSortCode = 0xFFFF;

class ItemList;

// What the Find dialog asks for.
struct FindRequest {
  static constexpr std::size_t kMaxTextChars = 255;
  Text SearchText;  // never cleared: the dialog offers it again
  bool Down = true;
  bool MatchCase = false;
  bool WholeWord = false;
};

inline constexpr int kMaxSortKeys = 32;

// The view options that a list honours, handed down by its owner.
struct ListLook {
  bool GridLines = false;
  bool InfoTips = true;
  bool MarkOddEvenRows = false;
  // The colours of a marked odd row (0x00BBGGRR).
  std::uint32_t OddRowText = 0;
  std::uint32_t OddRowBack = 0xE0E0E0;
};

// The widths and positions of a list's columns, as stored in the settings.
class ColumnLayout {
 public:
  void Reset(int count, ListViewPort* control);
  // Reads every column's width and position from the control.
  void Capture();
  // Gives them to the control; an implausible layout is ignored.
  void Apply();
  // False when two or more columns claim the leftmost place (a layout of zeros).
  bool IsPlausible() const;
  // Whether a layout was given to the control: the user's widths, which fitted defaults leave alone.
  bool Applied() const { return applied_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  std::span<ColumnLayoutEntry> Entries() { return entries_; }
  std::span<const ColumnLayoutEntry> Entries() const { return entries_; }

 private:
  std::vector<ColumnLayoutEntry> entries_;
  ListViewPort* control_ = nullptr;
  bool applied_ = false;
};

class ItemList {
 public:
  static constexpr int kWorkBuffers = 4;

  ItemList() = default;
  virtual ~ItemList();
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;

  // Takes the control (none in command-line mode) and copies the column table.
  void Setup(std::unique_ptr<ListViewPort> control, std::span<const ColumnDef> columns,
             int descending_image);
  void InsertColumns();
  void CreateImageLists();

  // Copies the template into the row block; returns the stored record, or null.
  ListItem* AddItem(const ListItem& item);
  int InsertRow(ListItem& item, int item_index);
  void UpdateRowTexts(int row, const ListItem& item);
  void UpdateRowImage(ListItem& item, int row);
  void RefreshRows();

  int RowCount() const;
  ListItem* ItemAtRow(int row) const;
  ListItem& ItemAt(int item_index) { return ItemStorage().At(item_index); }
  const ListItem& ItemAt(int item_index) const { return ItemStorage().At(item_index); }
  int ItemCount() const { return ItemStorage().Count(); }
  bool IsRowSelected(int row) const;
  int SelectedCount() const;
  void SetRowState(int row, std::uint32_t state, std::uint32_t mask);

  void SortByColumn(SortCode code, bool keep_direction);
  // The command-line sort: a column by its number among the visible columns
  // or by its title, then the row block sorted by the keys in order.
  void AddSortKey(TextView text, bool descending);
  void SortItemsByKeys();
  std::span<const SortCode> SortKeys() const { return {sort_keys_.data(), static_cast<std::size_t>(sort_key_count_)}; }
  // Selects the next row whose cells hold the search text; false when none does.
  bool FindNext(const FindRequest& request);
  FindRequest& Find() { return find_; }
  // Item a against item b under a sort code: the rows' Compare, else their texts.
  int CompareUnder(SortCode code, const ListItem& a, const ListItem& b);

  void BuildVisibleColumns();
  std::span<const int> VisibleColumns() const { return {visible_.data(), static_cast<std::size_t>(visible_count_)}; }

  // Every shown column to its contents, and never narrower than its title.
  void AutoSizeColumns();
  // Shown columns widened from the table's widths to their titles, the rows
  // there are and the column's sample, unless a stored layout set them.
  void FitColumnsToTexts();
  std::uint32_t OnCustomDraw(CustomDrawRecord& record);
  void SetExtendedStyle(std::uint32_t style, bool on);
  // Grid lines and info tips go to the control; the marking is kept for drawing.
  void SetLook(const ListLook& look);
  const ListLook& Look() const { return look_; }
  void DeleteAllRows();
  // Clears the rows of the block and of the control.
  void ClearItems();
  void SetFocus();

  ListViewPort* Control() const { return control_.get(); }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const ListColumn& Column(int index) const { return columns_[static_cast<std::size_t>(index)]; }
  ColumnLayout& Layout() { return layout_; }
  SortCode CurrentSortCode() const { return current_sort_; }
  void SetCurrentSortCode(SortCode code) { current_sort_ = code; }
  SortCode DefaultSortCode() const { return default_sort_; }
  // Made on first use and left unfilled: a process touches only the pages
  // that its texts are written to. Each starts as an empty text.
  std::span<char16_t> WorkBuffer(int which) {
    std::unique_ptr<char16_t[]>& buffer = work_[static_cast<std::size_t>(which)];
    if (work_chars_ == 0) return {};  // before Setup
    if (!buffer) {
      buffer.reset(new char16_t[work_chars_]);
      buffer[0] = u'\0';
    }
    return {buffer.get(), work_chars_};
  }
  bool HeaderLines() const { return header_lines_; }
  std::uint32_t TitleId() const { return title_id_; }

  // The list's virtual operations; a subclass overrides what differs.
  virtual RowStorage& ItemStorage() = 0;
  virtual const RowStorage& ItemStorage() const = 0;
  virtual void ReleaseItems();
  virtual int ItemImage(const ListItem& item) { return 0; }
  virtual int ItemIndent(const ListItem& item) { return 0; }
  virtual std::int32_t TitleCellColour() { return 0xE0E0E0; }
  virtual std::int32_t TitleTextColour() { return -1; }
  virtual const char16_t* Title();
  virtual const char16_t* UntranslatedTitle();
  virtual bool IncludeInSaveAll(const ListItem& item) { return true; }
  virtual void OnItemAdded() {}
  virtual const char16_t* ProgressFormat() { return nullptr; }
  virtual std::size_t WorkBufferSize() { return kWorkChars; }
  virtual int ItemOverlay(const ListItem& item) { return -1; }
  virtual bool ItemMatchesKey(const ListItem& key, const ListItem& item) { return key.MatchesKey(item); }
  ListItem* FindItemByKey(const ListItem& key);
  virtual void Populate() {}
  std::size_t ItemSize() const { return ItemStorage().ItemSize(); }
  virtual bool IsColumnSearchable(int column) { return column == 0; }
  // A text as wide as the column's widest of its kind (a date), for its default width.
  virtual TextView ColumnSample(int column, std::span<char16_t> buffer) { return {}; }
  virtual bool ItemMatchesFind(const ListItem& item, const FindRequest& request);
  virtual bool IsItemShown(const ListItem& item, int item_index) { return true; }
  virtual bool IsItemSavable(const ListItem& item, int row) { return IsItemShown(item, row); }
  virtual int CompareItems(int column, const ListItem& a, const ListItem& b) { return a.Compare(column, b); }
  virtual void Refresh(bool finish);
  virtual void OnSubItemPrePaint(const ListItem& item, CustomDrawRecord& record) {}
  virtual void WriteXmlHead(OutputFile& file);
  virtual void WriteXmlFoot(OutputFile& file);
  virtual void CellColours(ReportFormat format, int position, const ListItem& item, CellStyle& style);
  virtual void AdjustHtmlCell(std::span<char16_t> text, const ListItem& item, int column) {}
  virtual void WriteHtmlFoot(OutputFile& file, ReportFormat format) {}
  virtual void WriteHtmlHead(OutputFile& file, ReportFormat format) {}
  virtual const ColorRef* CellColourTable();
  virtual int CellColourCount() { return 1; }
  virtual bool WriteItem(OutputFile& file, const ListItem& item, ReportFormat format);

 protected:
  // For the subclasses' setup.
  void SetTitleId(std::uint32_t id) { title_id_ = id; }
  void SetGrowthStep(int step) { ItemStorage().SetGrowthStep(step); }
  // Odd-row shading, shared by both pages.
  void ShadeOddRow(CustomDrawRecord& record) const;

 private:
  static int CompareRowParams(std::intptr_t a, std::intptr_t b, void* context);

  std::unique_ptr<ListViewPort> control_;
  std::uint32_t title_id_ = 0;
  std::vector<ListColumn> columns_;
  ColumnLayout layout_;
  std::vector<int> visible_;
  std::vector<int> column_positions_;
  int visible_count_ = 0;
  SortCode current_sort_ = 0;
  SortCode default_sort_ = 0;
  SortCode active_sort_ = 0;
  int ascending_image_ = 0;
  int descending_image_ = 0;
  bool resort_after_refresh_ = false;
  bool select_first_after_refresh_ = false;
  bool header_lines_ = true;
  ListLook look_;
  std::array<std::unique_ptr<char16_t[]>, kWorkBuffers> work_;
  std::size_t work_chars_ = 0;
  FindRequest find_;
  std::array<SortCode, kMaxSortKeys> sort_keys_{};
  int sort_key_count_ = 0;
};

}  // namespace ohm
