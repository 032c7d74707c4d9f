/*
 * Lets the user order, show, hide and size a list's columns in a dialog. ChooseColumns captures
 * the control's layout, the dialog edits a ColumnChoice started from it, and the result is copied
 * back and applied only when the dialog ends with IDOK. The row list shows the model's rows index
 * for index, so a move has to redraw both rows it swaps. The control changes its check boxes by
 * itself, so TakeChecks brings them into the model before a move or the final Finish relies on
 * them.
 */
#include "itemlist/column_settings_dialog_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "gui/dialog_base_win32.h"
#include "itemlist/column_choice.h"
#include "itemlist/list_view_win32.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

constexpr int kTitleChars = 256;
// Counts the terminating null, so at most seven typed characters are read.
constexpr int kWidthChars = 8;

class ColumnSettingsDialog : public DialogBase {
 public:
  ColumnSettingsDialog(HWND control, ItemList& list, ColumnLayout& layout, int dpi)
      : DialogBase(IDD_COLUMN_SETTINGS), control_(control) {
    std::vector<int> defaults;
    for (int j = 0; j < list.ColumnCount(); ++j) defaults.push_back(list.Column(j).Def.Width);
    // Start copies the entries, so the caller's layout stays as captured while the dialog is open.
    choice_.Start(layout.Entries(), defaults);
    // The pixels the user sees on the list.
    choice_.SetDpi(dpi);
  }

  INT_PTR DialogProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  std::span<const ColumnLayoutEntry> Result() const { return choice_.Layout(); }

 private:
  HWND RowList() const { return GetDlgItem(Window(), IDC_COLUMNS_LIST); }
  void ReadTitles();
  void ShowRows();
  void ShowRow(int row);
  void SelectRow(int row);
  int SelectedRow() const;
  // The check boxes are the user's: the model takes them before it changes rows.
  void TakeChecks();
  void CheckSelected(bool checked);
  void OnRowChanged(const NMLISTVIEW& change);
  void OnWidthTyped();
  void OnCommand(WORD code, WORD id);

  HWND control_;
  ColumnChoice choice_;
  // Indexed by column, not by row, and kept so that the defaults button can make the rows again
  // without asking the control.
  std::vector<std::optional<Text>> titles_;
  // True while the code itself fills the width edit, so that OnWidthTyped ignores the change.
  bool updating_width_ = false;
};

void ColumnSettingsDialog::ReadTitles() {
  titles_.clear();
  for (std::size_t j = 0; j < choice_.Layout().size(); ++j) {
    wchar_t title[kTitleChars] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = kTitleChars;
    if (SendMessageW(control_, LVM_GETCOLUMNW, j, reinterpret_cast<LPARAM>(&column))) {
      titles_.emplace_back(Text(U(title)));
    } else {
      // A failed read still takes its place, or the later titles would slip to the wrong columns;
      // Fill makes no row for it.
      titles_.emplace_back(std::nullopt);
    }
  }
}

void ColumnSettingsDialog::ShowRows() {
  HWND rows = RowList();
  SendMessageW(rows, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(rows, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_SUBITEMIMAGES);
  // Deletes the first column until none is left. The defaults button runs this method again, and
  // each run inserts a column.
  while (SendMessageW(rows, LVM_DELETECOLUMN, 0, 0)) {
  }
  // The one column fills the list, whatever the font and the DPI made of it.
  RECT inside{};
  GetClientRect(rows, &inside);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = inside.right - GetSystemMetrics(SM_CXVSCROLL);
  SendMessageW(rows, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  for (int row = 0; row < static_cast<int>(choice_.Rows().size()); ++row) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(L"");
    // A list view with check boxes gives a new item the unchecked image, so the row is inserted
    // blank and ShowRow sets its check afterwards.
    SendMessageW(rows, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    ShowRow(row);
  }
  // The selection comes back as LVN_ITEMCHANGED, through which OnRowChanged sets the buttons and
  // the width edit for the row.
  SelectRow(0);
  SetFocus(rows);
}

// Text, column and check of the row, as the model has them.
void ColumnSettingsDialog::ShowRow(int row) {
  const ColumnChoiceRow& shown = choice_.Rows()[static_cast<std::size_t>(row)];
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  item.iItem = row;
  item.pszText = const_cast<wchar_t*>(W(shown.Title));
  item.lParam = shown.Column;
  item.stateMask = LVIS_STATEIMAGEMASK;
  // With LVS_EX_CHECKBOXES, state image 1 is the empty box and 2 the ticked one; 0 would show no
  // box.
  item.state = INDEXTOSTATEIMAGEMASK(shown.Checked ? 2 : 1);
  SendMessageW(RowList(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void ColumnSettingsDialog::SelectRow(int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(RowList(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  SendMessageW(RowList(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

int ColumnSettingsDialog::SelectedRow() const {
  // The search starts before the first row, and the result is -1 when no row is selected.
  return static_cast<int>(SendMessageW(RowList(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ColumnSettingsDialog::TakeChecks() {
  for (int row = 0; row < static_cast<int>(choice_.Rows().size()); ++row) {
    const LRESULT state = SendMessageW(RowList(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
    choice_.SetChecked(row, (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2));
  }
}

void ColumnSettingsDialog::CheckSelected(bool checked) {
  TakeChecks();
  // Each search starts after the row found last: with rows 1 and 3 selected it gives 1, 3 and then
  // -1, which ends the loop.
  for (int row = -1; (row = static_cast<int>(SendMessageW(RowList(), LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                           LVNI_SELECTED))) >= 0;) {
    choice_.SetChecked(row, checked);
    ShowRow(row);
  }
}

void ColumnSettingsDialog::OnRowChanged(const NMLISTVIEW& change) {
  if (!(change.uChanged & LVIF_STATE) || !(change.uNewState & LVIS_SELECTED)) return;
  const bool selected_now = !(change.uOldState & LVIS_SELECTED);
  // The state image sits in bits 12 to 15, so going from unchecked to checked is 0x1000 ^ 0x2000,
  // which is not 0.
  const bool check_changed = ((change.uOldState ^ change.uNewState) & LVIS_STATEIMAGEMASK) != 0;
  if (!selected_now && !check_changed) return;
  const bool checked = (change.uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
  EnableWindow(GetDlgItem(Window(), IDC_COLUMNS_SHOW), !checked);
  EnableWindow(GetDlgItem(Window(), IDC_COLUMNS_HIDE), checked);
  if (!selected_now) return;
  const int last = static_cast<int>(choice_.Rows().size()) - 1;
  EnableWindow(GetDlgItem(Window(), IDC_COLUMNS_MOVE_UP), change.iItem > 0);
  EnableWindow(GetDlgItem(Window(), IDC_COLUMNS_MOVE_DOWN), change.iItem < last);
  // SetDlgItemInt sends EN_CHANGE before it returns. Without the flag, merely selecting a row
  // would store its width again after a round trip through pixels, which may round it.
  updating_width_ = true;
  SetDlgItemInt(Window(), IDC_COLUMNS_WIDTH, static_cast<UINT>(choice_.ShownWidth(change.iItem)), FALSE);
  updating_width_ = false;
}

void ColumnSettingsDialog::OnWidthTyped() {
  // The edit shows one row's width, so typing counts only while exactly one row is selected.
  if (updating_width_ || SendMessageW(RowList(), LVM_GETSELECTEDCOUNT, 0, 0) != 1) return;
  wchar_t typed[kWidthChars] = {};
  GetDlgItemTextW(Window(), IDC_COLUMNS_WIDTH, typed, kWidthChars);
  // Runs on every keystroke, and refused text leaves the last good width: clearing the edit and
  // typing 120 stores 1, 12 and then 120.
  choice_.SetTypedWidth(SelectedRow(), U(typed));
}

void ColumnSettingsDialog::OnCommand(WORD code, WORD id) {
  if (id == IDC_COLUMNS_WIDTH) {
    if (code == EN_CHANGE) OnWidthTyped();
    return;
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_COLUMNS_MOVE_UP:
    case IDC_COLUMNS_MOVE_DOWN: {
      const int row = SelectedRow();
      if (row < 0) return;
      // Both swapped rows are redrawn from the model below, so a box the user has just ticked
      // would lose its tick without this.
      TakeChecks();
      const int moved = id == IDC_COLUMNS_MOVE_UP ? choice_.MoveUp(row) : choice_.MoveDown(row);
      if (moved == row) return;
      ShowRow(row);
      ShowRow(moved);
      SelectRow(moved);
      return;
    }
    case IDC_COLUMNS_SHOW:
      CheckSelected(true);
      return;
    case IDC_COLUMNS_HIDE:
      CheckSelected(false);
      return;
    case IDC_COLUMNS_DEFAULT:
      // The checks are not taken first, since the rows and their checks are made anew from the
      // default widths.
      choice_.RestoreDefaults(titles_);
      ShowRows();
      return;
    case IDOK:
      // Finish turns unchecked rows into width 0, so it needs the boxes as they stand now.
      TakeChecks();
      choice_.Finish();
      EndDialog(Window(), IDOK);
      return;
    case IDCANCEL:
      EndDialog(Window(), IDCANCEL);
      return;
    default:
      return;
  }
}

INT_PTR ColumnSettingsDialog::DialogProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(Window(), IDC_COLUMNS_WIDTH, EM_LIMITTEXT, static_cast<WPARAM>(choice_.TypedDigits()), 0);
      // The order matters: Fill makes rows from the titles, and ShowRows shows those rows.
      ReadTitles();
      choice_.Fill(titles_);
      ShowRows();
      return FALSE;  // the row list has the focus
    case WM_COMMAND:
      OnCommand(HIWORD(wparam), LOWORD(wparam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom != IDC_COLUMNS_LIST) return FALSE;
      if (header->code == NM_DBLCLK) {
        const int row = reinterpret_cast<const NMITEMACTIVATE*>(lparam)->iItem;
        // A double click beside the rows has the index -1 and changes nothing.
        if (row >= 0) {
          const LRESULT state = SendMessageW(header->hwndFrom, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
          TakeChecks();
          // Flips the row's check, and has to follow TakeChecks, which would overwrite it with the
          // box as it still stands.
          choice_.SetChecked(row, (state & LVIS_STATEIMAGEMASK) != INDEXTOSTATEIMAGEMASK(2));
          ShowRow(row);
        }
        return TRUE;
      }
      if (header->code == LVN_ITEMCHANGED) {
        OnRowChanged(*reinterpret_cast<const NMLISTVIEW*>(lparam));
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

void ChooseColumns(ItemList& list, HWND owner) {
  auto* port = dynamic_cast<ListViewControl*>(list.Control());
  // The cast gives null for a list without a control as well as for another kind of control; no
  // dialog opens then.
  if (!port) return;
  ColumnLayout layout;
  layout.Reset(list.ColumnCount(), port);
  layout.Capture();
  ColumnSettingsDialog dialog(port->Handle(), list, layout, port->Dpi());
  if (RunDialog(IDD_COLUMN_SETTINGS, dialog, owner) == IDOK) {
    // Both sides have the same number of entries, since the model was sized from this layout and
    // does not add or remove any.
    std::copy(dialog.Result().begin(), dialog.Result().end(), layout.Entries().begin());
    layout.Apply();
    InvalidateRect(port->Handle(), nullptr, TRUE);
  }
  port->SetFocus();
}

}  // namespace ohm
