// The column settings dialog on the two pages' lists over real list views.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battery/info_list.h"
#include "battery/log_list.h"
#include "itemlist/column_settings_dialog_win32.h"
#include "itemlist/list_view_win32.h"
#include "modal_dialog_driver.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Width and display position of each column of a control.
using Columns = std::vector<std::pair<int, int>>;

// The tests open the column settings dialog over real list view controls and check both the rows
// it shows and the columns it leaves behind. The fixture gives an InfoList and a LogList a control
// each; Choose runs ChooseColumns modally while a ModalDialogDriver carries out the steps. RowsOf
// reads the dialog's state from inside the steps, and ColumnsOf reads the list's control, usually
// after the dialog has closed. The two must differ until OK is clicked, and after Cancel the
// control must be as before.
Columns ColumnsOf(ItemList& list) {
  Columns columns;
  for (int c = 0; c < list.ColumnCount(); ++c) {
    int width = -1, order = -1;
    list.Control()->GetColumn(c, width, order);
    columns.emplace_back(width, order);
  }
  return columns;
}

// column is the index in the list, taken from the row's item data, and not the row's position.
// Four columns of the information list share the title "Value", so the title alone could not tell
// them apart.
struct Row {
  std::wstring title;
  LPARAM column;
  bool checked;
  bool operator==(const Row&) const = default;
};

std::vector<Row> RowsOf(HWND dialog) {
  HWND rows = GetDlgItem(dialog, IDC_COLUMNS_LIST);
  std::vector<Row> out;
  const int count = static_cast<int>(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < count; ++r) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = r;
    item.pszText = text;
    item.cchTextMax = 256;
    // The check box is kept as a state image, and the control returns just the state bits named in
    // this mask.
    item.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageW(rows, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // State image 2 is the checked box and 1 the empty one.
    out.push_back({text, item.lParam, (item.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2)});
  }
  return out;
}

int SelectedRow(HWND dialog) {
  // Starting from -1 makes the search include the first row; the answer is -1 when no row is
  // selected.
  return static_cast<int>(SendDlgItemMessageW(dialog, IDC_COLUMNS_LIST, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                              LVNI_SELECTED));
}

// What a click on a row does.
void SelectRow(HWND dialog, int row) {
  LVITEMW item{};
  // The mask names the bits to change and state gives their new values. The control reports the
  // change to the dialog as it does for a click, so the buttons and the width field follow.
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendDlgItemMessageW(dialog, IDC_COLUMNS_LIST, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(&item));
}

// What a click on a row's check box does.
void SetRowCheck(HWND dialog, int row, bool checked) {
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendDlgItemMessageW(dialog, IDC_COLUMNS_LIST, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(&item));
}

std::wstring WidthText(HWND dialog) {
  wchar_t text[16] = {};
  GetDlgItemTextW(dialog, IDC_COLUMNS_WIDTH, text, 16);
  return text;
}

class ColumnSettingsDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The list takes ownership of its control, which has to be there before InsertColumns can fill
    // it.
    info_.SetupInfoList(std::make_unique<ListViewControl>(NewListView()));
    info_.InsertColumns();
    log_.SetupLogList(std::make_unique<ListViewControl>(NewListView()));
    log_.InsertColumns();
  }

  HWND NewListView() {
    // Report view is the mode with columns.
    return CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 0, 0, 600, 300,
                           owner_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  }

  void Choose(ItemList& list, std::function<void(HWND)> steps) {
    // Set up before ChooseColumns, which does not return while the dialog is open; the steps must
    // therefore end with OK or Cancel.
    ModalDialogDriver driver(owner_.Handle(), std::move(steps));
    ChooseColumns(list, owner_.Handle());
    EXPECT_TRUE(driver.Drove());
  }

  // Declared first and so destroyed last, after the lists whose windows are its children.
  OwnerWindow owner_;
  InfoList info_;
  LogList log_;
};

TEST_F(ColumnSettingsDialogTest, InformationListShowsItsDefaultsAndCancelKeepsTheControl) {
  // The control as a user left it: Value moved before Description.
  int width = 150;
  // Position 0 for column 1 pushes Description to position 1, so display order and column index
  // now differ.
  info_.Control()->SetColumn(1, &width, 0);
  const Columns before = ColumnsOf(info_);
  Choose(info_, [this](HWND dialog) {
    PauseForScreenshot(dialog, "column-settings");
    // Rows come in display order, and the hidden columns are listed too, unchecked.
    const std::vector<Row> expected = {{L"Value", 1, true},
                                       {L"Description", 0, true},
                                       {L"Value", 2, false},
                                       {L"Value", 3, false},
                                       {L"Value", 4, false}};
    EXPECT_EQ(RowsOf(dialog), expected);
    EXPECT_EQ(SelectedRow(dialog), 0);
    // Each button is enabled just where it would have an effect: the first row cannot move up, and
    // a visible column can be hidden but not shown.
    EXPECT_FALSE(IsEnabled(dialog, IDC_COLUMNS_MOVE_UP));
    EXPECT_TRUE(IsEnabled(dialog, IDC_COLUMNS_MOVE_DOWN));
    EXPECT_FALSE(IsEnabled(dialog, IDC_COLUMNS_SHOW));
    EXPECT_TRUE(IsEnabled(dialog, IDC_COLUMNS_HIDE));
    EXPECT_EQ(WidthText(dialog), L"150");

    // Move Up on the first row changes nothing.
    Click(dialog, IDC_COLUMNS_MOVE_UP);
    EXPECT_EQ(RowsOf(dialog), expected);

    // Any number of changes, then Cancel.
    Click(dialog, IDC_COLUMNS_MOVE_DOWN);
    // Touches every kind of change, a move, a check, a width, a hide and the defaults, so that
    // none of them can reach the control early.
    SetRowCheck(dialog, 3, true);
    SelectRow(dialog, 3);
    SetDlgItemTextW(dialog, IDC_COLUMNS_WIDTH, L"321");
    Click(dialog, IDC_COLUMNS_HIDE);
    Click(dialog, IDC_COLUMNS_DEFAULT);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(ColumnsOf(info_), before);
}

TEST_F(ColumnSettingsDialogTest, MoveCarriesTheRowWithItsCheckAndSelection) {
  Choose(info_, [](HWND dialog) {
    SelectRow(dialog, 1);
    EXPECT_TRUE(IsEnabled(dialog, IDC_COLUMNS_MOVE_UP));
    Click(dialog, IDC_COLUMNS_MOVE_UP);
    const std::vector<Row> moved = {{L"Value", 1, true},
                                    {L"Description", 0, true},
                                    {L"Value", 2, false},
                                    {L"Value", 3, false},
                                    {L"Value", 4, false}};
    EXPECT_EQ(RowsOf(dialog), moved);
    // The selection goes with the moved row, so pressing the button again would act on the same
    // column.
    EXPECT_EQ(SelectedRow(dialog), 0);
    EXPECT_FALSE(IsEnabled(dialog, IDC_COLUMNS_MOVE_UP));

    SelectRow(dialog, 4);
    EXPECT_FALSE(IsEnabled(dialog, IDC_COLUMNS_MOVE_DOWN));
    Click(dialog, IDC_COLUMNS_MOVE_DOWN);  // the last row stays
    EXPECT_EQ(RowsOf(dialog), moved);
    Click(dialog, IDOK);
  });
  // Indexed by column, not by row: Description keeps its 300 and is now at position 1, Value its
  // 200 at position 0. Hidden columns have width 0.
  const Columns expected = {{300, 1}, {200, 0}, {0, 2}, {0, 3}, {0, 4}};
  EXPECT_EQ(ColumnsOf(info_), expected);
}

TEST_F(ColumnSettingsDialogTest, CheckedHiddenColumnGetsAHundredPixelsAndTypedWidthsCount) {
  Choose(info_, [](HWND dialog) {
    // Three digits here, four at twice the DPI in the next test.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_COLUMNS_WIDTH, EM_GETLIMITTEXT, 0, 0), 3);
    SetDlgItemTextW(dialog, IDC_COLUMNS_WIDTH, L"0");  // Description keeps 300
    SelectRow(dialog, 1);
    EXPECT_EQ(WidthText(dialog), L"200");
    SetDlgItemTextW(dialog, IDC_COLUMNS_WIDTH, L"250");
    // Column 2 is hidden with width 0. Checking its box without typing a width gives it 100, as
    // the result below shows.
    SetRowCheck(dialog, 2, true);
    SelectRow(dialog, 2);
    EXPECT_TRUE(IsEnabled(dialog, IDC_COLUMNS_HIDE));
    EXPECT_FALSE(IsEnabled(dialog, IDC_COLUMNS_SHOW));
    Click(dialog, IDOK);
  });
  const Columns expected = {{300, 0}, {250, 1}, {100, 2}, {0, 3}, {0, 4}};
  EXPECT_EQ(ColumnsOf(info_), expected);
}

// The list at 200 %: the dialog speaks of its pixels, the layout keeps units of 96 DPI.
TEST_F(ColumnSettingsDialogTest, WidthsAreThePixelsOfTheListsDpi) {
  // A list of its own, because the fixture's lists already have their columns at their own DPI.
  InfoList info;
  auto port = std::make_unique<ListViewControl>(NewListView());
  // Has to be set before the control is handed over and InsertColumns creates the columns.
  port->SetDpi(192);
  info.SetupInfoList(std::move(port));
  info.InsertColumns();
  Choose(info, [](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_COLUMNS_WIDTH, EM_GETLIMITTEXT, 0, 0), 4);
    SelectRow(dialog, 1);
    EXPECT_EQ(WidthText(dialog), L"400");  // 200 at 96 DPI
    // An odd number on purpose: 301 pixels at 192 DPI are 150.5 units, stored as 151, and the
    // control then shows 302 pixels.
    SetDlgItemTextW(dialog, IDC_COLUMNS_WIDTH, L"301");
    Click(dialog, IDOK);
  });
  const Columns expected = {{300, 0}, {151, 1}, {0, 2}, {0, 3}, {0, 4}};
  EXPECT_EQ(ColumnsOf(info), expected);
  EXPECT_EQ(SendMessageW(static_cast<ListViewControl*>(info.Control())->Handle(), LVM_GETCOLUMNWIDTH, 1, 0), 302);
}

TEST_F(ColumnSettingsDialogTest, DefaultOnTheLogListReachesTheControlOnlyOnOk) {
  // Columns 0 and 3 hidden, the order turned round.
  for (int c = 0; c < 7; ++c) {
    int width = (c == 0 || c == 3) ? 0 : 80;
    // Column 0 goes to position 6 and column 6 to position 0, which is why the dialog's first row
    // is column 6.
    log_.Control()->SetColumn(c, &width, 6 - c);
  }
  const Columns before = ColumnsOf(log_);
  Choose(log_, [this, before](HWND dialog) {
    EXPECT_EQ(RowsOf(dialog).front(), (Row{L"Event Type", 6, true}));
    Click(dialog, IDC_COLUMNS_DEFAULT);
    const std::vector<Row> rows = RowsOf(dialog);
    // The loop and rows[1] below index into the vector, so a wrong count has to stop here.
    ASSERT_EQ(rows.size(), 7u);
    for (int r = 0; r < 7; ++r) {
      EXPECT_EQ(rows[static_cast<std::size_t>(r)].column, r);
      EXPECT_TRUE(rows[static_cast<std::size_t>(r)].checked) << r;
    }
    EXPECT_EQ(rows[1].title, L"Power State");
    // The width field is refreshed as well: 120 is the default width of column 0, now the first
    // row.
    EXPECT_EQ(WidthText(dialog), L"120");
    EXPECT_EQ(ColumnsOf(log_), before);  // not yet
    Click(dialog, IDOK);
  });
  const Columns expected = {{120, 0}, {110, 1}, {100, 2}, {100, 3}, {100, 4}, {100, 5}, {100, 6}};
  EXPECT_EQ(ColumnsOf(log_), expected);
}

TEST_F(ColumnSettingsDialogTest, HidingEveryRowHidesEveryColumn) {
  Choose(log_, [](HWND dialog) {
    // Hiding changes the check and not the order, so the row numbers stay valid through the loop.
    for (int r = 0; r < 7; ++r) {
      SelectRow(dialog, r);
      Click(dialog, IDC_COLUMNS_HIDE);
      EXPECT_TRUE(IsEnabled(dialog, IDC_COLUMNS_SHOW)) << r;
      EXPECT_FALSE(IsEnabled(dialog, IDC_COLUMNS_HIDE)) << r;
    }
    Click(dialog, IDOK);
  });
  for (auto [width, order] : ColumnsOf(log_)) EXPECT_EQ(width, 0);
  // Once the dialog has closed, the keyboard focus belongs to the list it was opened for.
  EXPECT_EQ(GetFocus(), static_cast<ListViewControl*>(log_.Control())->Handle());
}

}  // namespace
}  // namespace ohm::test
