// What the user can do in the main window: its commands, the states of its
// menus and toolbar, and the notifications of its controls.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <array>

#include "app/display_texts.h"
#include "app/main_window_win32.h"
#include "battery/log_chart_report.h"
#include "battery/log_history.h"
#include "gui/control_utils_win32.h"
#include "gui/error_box_win32.h"
#include "gui/file_filter.h"
#include "gui/popup_menu_win32.h"
#include "gui/save_dialog_win32.h"
#include "gui/window_utils_win32.h"
#include "itemlist/custom_draw_win32.h"
#include "itemlist/find_dialog_win32.h"
#include "itemlist/report_writer.h"
#include "lang/load_text.h"
#include "platform/win32/file_handles_win32.h"
#include "res/resource_ids.h"
#ifdef OHMBROOK_TEST_HOOKS
#include "gui/crash_guard_win32.h"
#endif

namespace ohm {

namespace {

// The menu bar's popups.
constexpr int kFileMenu = 0;
// These numbers are positions along the menu bar, counted from zero as GetSubMenu takes them.
// Moving a popup in the menu means changing its number here.
constexpr int kEditMenu = 1;
constexpr int kViewMenu = 2;
constexpr int kOptionsMenu = 3;

// MF_GRAYED disables as well as greys. A command that the menu does not hold is simply not found,
// so UpdateCommandStates can pass the same commands to any popup.
void EnableCommand(HMENU menu, UINT command, bool on) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

// Where a menu asked for with the keyboard opens: under the focused row when
// it is in view, else at the list's top-left corner (screen coordinates).
POINT KeyboardMenuPoint(HWND view) {
  RECT client{};
  GetClientRect(view, &client);
  POINT at{client.left, client.top};
  // The search starts before the first row and gives -1 when no row has the focus.
  const auto row = static_cast<int>(SendMessageW(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  RECT item{};
  // The message reads the wanted part of the row from `left` before it overwrites the rectangle
  // with that part's bounds.
  item.left = LVIR_LABEL;
  // The label has to be in view as a whole: in a client area 300 high, a label from 290 to 310
  // leaves the menu at the corner.
  if (row >= 0 && SendMessageW(view, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) &&
      item.top >= client.top && item.bottom <= client.bottom) {
    at = {item.left, item.bottom};
  }
  // The row's rectangle is in client coordinates, while a menu is placed on the screen, as with
  // the mouse position that ShowListMenu gets.
  ClientToScreen(view, &at);
  return at;
}

}  // namespace

// Commands that change an option flip it in `options_` first, then let UpdateCommandStates set the
// marks from it, and only then apply the effect.
void MainWindow::OnCommand(WORD code, WORD id, HWND control) {
  if (code != 0 && code != 1) return;  // menus, buttons and accelerators only
  switch (id) {
    case IDM_CLEAR_LOG:
      ClearBatteryLog();
      break;
    case IDM_SAVE_SELECTED:
      SaveSelectedItems();
      break;
    case IDM_PROPERTIES:
      ShowPropertiesDialog();
      break;
    case IDM_EXIT:
      DestroyWindow(Window());
      break;
    case IDM_FIND:
      OpenFind(ActiveList(), Window());
      break;
    case IDM_FIND_NEXT:
    case IDM_FIND_PREVIOUS:
      FindAgain(id == IDM_FIND_NEXT);
      break;
    case IDOK:  // Enter, which the dialog keys make the default command
      if (GetFocus() == ActiveView()) ShowPropertiesDialog();
      break;
    case IDM_COPY_SELECTED:
      CopySelectedItems();
      break;
    case IDM_SELECT_ALL:
      // Row -1 stands for all rows at once. The third argument is the mask of the states to
      // change, so the focus stays where it is.
      ActiveList().SetRowState(-1, lv::kSelected, lv::kSelected);
      break;
    case IDM_DESELECT_ALL:
      ActiveList().SetRowState(-1, 0, lv::kSelected);
      break;
    case IDM_SHOW_INFO:
      SwitchPage(1);
      break;
    case IDM_SHOW_LOG:
      SwitchPage(2);
      break;
    case IDM_SHOW_HEALTH:
      SwitchPage(3);
      break;
    case IDM_HEALTH_CHART:
      OpenHealthChart();
      break;
    case IDM_IMPORT_BATTERY_REPORT:
      ImportWindowsBatteryReport();
      break;
    case IDM_MARK_ODD_EVEN:
      ToggleView(options_.MarkOddEvenRows);
      UpdateStatusText();
      // FALSE repaints the rows over the old picture, without erasing the background first.
      InvalidateRect(ActiveView(), nullptr, FALSE);
      break;
    case IDM_GRID_LINES:
      ToggleView(options_.ShowGridLines);
      break;
    case IDM_TOOLTIPS:
      ToggleView(options_.ShowInfoTip);
      break;
    case IDM_HTML_ALL:
      OpenHtmlReport(false);
      break;
    case IDM_HTML_SELECTED:
      OpenHtmlReport(true);
      break;
    case IDM_HTML_CHART:
      OpenChartReport();
      break;
    case IDM_CHOOSE_COLUMNS:
      ChooseColumnsOfActiveList();
      break;
    case IDM_AUTO_SIZE_COLUMNS:
      ActiveList().AutoSizeColumns();
      break;
    case IDM_REFRESH:
      // The log page refreshes with a reading now: the lines its timer would add.
      if (options_.DisplayMode == 1) {
        RefreshInfoPage(false);
      } else if (options_.DisplayMode == 3) {
        ReloadHealthPage();
      } else {
        AddLogEvent(kLogTimer);
      }
      break;
    case IDM_TRAY_ICON:
      ToggleOption(options_.TrayIcon);
      // This does more than mark the entry: whether Start As Hidden can be chosen depends on the
      // tray option just changed.
      UpdateCommandStates(nullptr);
      SyncTrayIcon();
      break;
    case IDM_START_HIDDEN:
      ToggleOption(options_.StartAsHidden);
      UpdateCommandStates(nullptr);
      break;
    case IDM_AUTO_SCROLL:
      ToggleOption(options_.AutoScrollDown);
      UpdateCommandStates(nullptr);
      break;
    case IDM_ALWAYS_ON_TOP:
      ToggleOption(options_.AlwaysOnTop);
      UpdateCommandStates(nullptr);
      ApplyTopmost();
      break;
    case IDM_CAPACITY_MAH:
      ToggleOption(options_.ShowCapacityInmAh);
      // The log's rows and the information page are both brought up to date, whichever page is in
      // view, so neither keeps the old unit.
      state_.Log.RefreshRows();
      UpdateCommandStates(nullptr);
      RefreshInfoPage(false);
      break;
    case IDM_DARK_MODE_FOLLOW:
    case IDM_DARK_MODE_LIGHT:
    case IDM_DARK_MODE_DARK:
      // The choice is stored as the distance from the first id, so the three ids must stay
      // consecutive and in this order: the id after IDM_DARK_MODE_FOLLOW stores 1.
      // UpdateCommandStates adds the number back to the first id to place the mark.
      options_.DarkMode = id - IDM_DARK_MODE_FOLLOW;
      UpdateCommandStates(nullptr);
      ApplyColourScheme();
      ApplyListStyles();
      break;
    case IDM_ADVANCED_OPTIONS:
      ShowAdvancedOptions();
      break;
    case IDM_ABOUT:
      ShowAbout();
      break;
    case IDM_OPEN:
      tray_.RestoreWindow();
      break;
    case kStatusBarId:  // its link, opened with the keyboard
      // The id alone is not enough: a command with the same number from elsewhere has another
      // control handle, or none.
      if (control == status_bar_.Handle()) OpenWithShell(Window(), WebAddress());
      break;
#ifdef OHMBROOK_TEST_HOOKS
    case kTestFaultCommand:
      RaiseTestFault();
      break;
#endif
    default:
      break;
  }
}

// Each list has its own search settings, so the text looked for on one page is not taken over by
// another.
void MainWindow::FindAgain(bool down) {
  ItemList& list = ActiveList();
  // Nothing searched for yet: F3 asks what to search for.
  if (list.Find().SearchText.empty()) {
    OpenFind(list, Window());
    return;
  }
  // The direction is written into the list's own settings, so it stays as the direction of that
  // list's search afterwards.
  list.Find().Down = down;
  list.FindNext(list.Find());
}

// Builds the submenu in code and hangs it into the options popup. From then on the menu that holds
// it destroys it; `dark_mode_menu_` is kept just to set the radio mark.
void MainWindow::AddDarkModeMenu() {
  HMENU options = GetSubMenu(main_menu_, kOptionsMenu);
  dark_mode_menu_ = CreatePopupMenu();
  if (!options || !dark_mode_menu_) return;
  AppendMenuW(dark_mode_menu_, MF_STRING, IDM_DARK_MODE_FOLLOW, W(LoadText(1401)));
  AppendMenuW(dark_mode_menu_, MF_STRING, IDM_DARK_MODE_LIGHT, W(LoadText(1402)));
  AppendMenuW(dark_mode_menu_, MF_STRING, IDM_DARK_MODE_DARK, W(LoadText(1403)));
  // After the last of the view options, before Advanced Options.
  int at = GetMenuItemCount(options);
  for (int i = 0; i < GetMenuItemCount(options); ++i) {
    // A submenu among the entries gives -1 as its id and cannot match. With the capacity entry at
    // position 5 the submenu goes to 6; with no such entry `at` stays the count, the end of the
    // popup.
    if (GetMenuItemID(options, i) == IDM_CAPACITY_MAH) at = i + 1;
  }
  InsertMenuW(options, static_cast<UINT>(at), MF_BYPOSITION | MF_POPUP | MF_STRING,
              reinterpret_cast<UINT_PTR>(dark_mode_menu_), W(LoadText(1400)));
}

// Modes are 1 for information, 2 for the log and 3 for health. The mode is stored first because
// UpdateCommandStates reads it, and the health page is filled before that call so that the states
// follow its new rows.
void MainWindow::SwitchPage(std::int32_t mode) {
  options_.DisplayMode = mode;
  // The history may have grown since the page last showed it.
  if (mode == 3) ReloadHealthPage();
  UpdateCommandStates(nullptr);
  ShowActiveView();
  UpdateStatusText();
}

// `option` must be a field of `options_`: the two calls after the toggle take no argument and read
// the new value from there.
void MainWindow::ToggleView(std::int32_t& option) {
  ToggleOption(option);
  UpdateCommandStates(nullptr);
  ApplyListStyles();
}

// With nullptr the commands are enabled in the main menu's popups; with a context menu they are
// enabled in that menu instead. Toolbar buttons and check marks are set in both cases. The states
// are worked out afresh from the selection, the row count and the options, so a call after any of
// these changed is enough.
void MainWindow::UpdateCommandStates(HMENU popup) {
  ItemList& list = ActiveList();
  const int selected = list.SelectedCount();
  const int rows = list.RowCount();
  auto enable = [&](int menu_position, UINT command, bool on, bool on_toolbar) {
    EnableCommand(popup ? popup : GetSubMenu(main_menu_, menu_position), command, on);
    if (on_toolbar) toolbar_.SetState(command, TBSTATE_ENABLED, on);
  };
  auto check = [&](int menu_position, UINT command, std::int32_t option) {
    CheckMenuCommand(Window(), menu_position, command, option != 0);
  };
  // Properties are for exactly one row: with three rows selected, Save and Copy are on and
  // Properties is grey. ShowPropertiesDialog checks the count again, since a double click or Enter
  // does not pass through these states.
  enable(kFileMenu, IDM_PROPERTIES, selected == 1, true);
  enable(kFileMenu, IDM_SAVE_SELECTED, selected >= 1, true);
  enable(kEditMenu, IDM_COPY_SELECTED, selected >= 1, true);
  enable(kViewMenu, IDM_HTML_SELECTED, selected >= 1, false);
  enable(kViewMenu, IDM_AUTO_SIZE_COLUMNS, rows >= 1, false);
  check(kViewMenu, IDM_GRID_LINES, options_.ShowGridLines);
  check(kViewMenu, IDM_TOOLTIPS, options_.ShowInfoTip);
  check(kOptionsMenu, IDM_ALWAYS_ON_TOP, options_.AlwaysOnTop);
  check(kOptionsMenu, IDM_CAPACITY_MAH, options_.ShowCapacityInmAh);
  check(kOptionsMenu, IDM_TRAY_ICON, options_.TrayIcon);
  check(kOptionsMenu, IDM_START_HIDDEN, options_.StartAsHidden);
  check(kOptionsMenu, IDM_AUTO_SCROLL, options_.AutoScrollDown);
  enable(kOptionsMenu, IDM_START_HIDDEN, options_.TrayIcon != 0, true);
  check(kViewMenu, IDM_MARK_ODD_EVEN, options_.MarkOddEvenRows);
  enable(kViewMenu, IDM_HTML_ALL, rows >= 1, false);
  // Each chart belongs to its page: this one draws the log's rows, the next one the battery
  // history. Both also need at least one row.
  enable(kViewMenu, IDM_HTML_CHART, options_.DisplayMode == 2 && rows >= 1, false);
  enable(kViewMenu, IDM_HEALTH_CHART, options_.DisplayMode == 3 && rows >= 1, false);
  enable(kEditMenu, IDM_FIND, rows >= 1, true);
  // Another mode shows the log page without a mark, as it always did.
  CheckMenuRadioItem(GetSubMenu(main_menu_, kViewMenu), IDM_SHOW_INFO, IDM_SHOW_HEALTH,
                     static_cast<UINT>(IDM_SHOW_INFO - 1 + options_.DisplayMode), MF_BYCOMMAND);
  if (dark_mode_menu_) {
    // The stored number goes through DarkModeChoiceFrom before it is added to the first id, so the
    // mark is placed by the choice it yields, not by the raw option.
    const auto choice = static_cast<UINT>(DarkModeChoiceFrom(options_.DarkMode));
    CheckMenuRadioItem(dark_mode_menu_, IDM_DARK_MODE_FOLLOW, IDM_DARK_MODE_DARK, IDM_DARK_MODE_FOLLOW + choice,
                       MF_BYCOMMAND);
  }
  // A check button flips by itself when pressed. Pressing the button of the page already shown
  // would leave it up, so SwitchPage comes through here and all three are set from the mode again.
  toolbar_.SetState(IDM_SHOW_INFO, TBSTATE_CHECKED, options_.DisplayMode == 1);
  toolbar_.SetState(IDM_SHOW_LOG, TBSTATE_CHECKED, options_.DisplayMode == 2);
  toolbar_.SetState(IDM_SHOW_HEALTH, TBSTATE_CHECKED, options_.DisplayMode == 3);
}

void MainWindow::ShowListMenu(LPARAM where) {
  // The position may be negative on a monitor left of the main one, so the words are read as
  // signed: 0xFF38 is -200 here, where LOWORD would give 65336.
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  // The keyboard sends -1 in place of a position.
  if (where == -1) at = KeyboardMenuPoint(ActiveView());
  HMENU popup = GetSubMenu(list_menu_.Get(), 0);
  // The states must be set before the menu opens, as it is shown with the states it has then.
  UpdateCommandStates(popup);
  TrackPopup(popup, TPM_RIGHTBUTTON, at, Window());
}

void MainWindow::OnNotify(int control_id, NMHDR* header) {
  if (!header) return;
  // Parts of the status bar are counted from zero, so 1 is its second part, the one that acts as
  // the link.
  if (control_id == kStatusBarId && header->code == NM_CLICK &&
      reinterpret_cast<NMMOUSE*>(header)->dwItemSpec == 1) {
    OpenWithShell(Window(), WebAddress());
  }
  const bool list_view = control_id == kLogViewId || control_id == kInfoViewId || control_id == kHealthViewId;
  if (header->code == NM_CUSTOMDRAW && list_view) {
    // The control id less kLogViewId is the index into AllLists(), so the ids of the three views
    // must be consecutive and in the order of that array.
    ItemList* list = AllLists()[static_cast<std::size_t>(control_id - kLogViewId)];
    // The answer tells the control which further drawing stages to report, so it has to go back as
    // the result of the message.
    SetHandled(ForwardCustomDraw(*list, *reinterpret_cast<NMLVCUSTOMDRAW*>(header)));
  }
  if (header->code == NM_CUSTOMDRAW && header->hwndFrom == toolbar_.Handle()) {
    SetHandled(toolbar_.CustomDraw(*reinterpret_cast<NMTBCUSTOMDRAW*>(header), theme_.Scheme(), theme_.FaceBrush(),
                                   theme_.Dark()));
  }
  if (header->code == TTN_GETDISPINFOW && header->hwndFrom == toolbar_.Tooltips()) {
    // `szText` has room for 80 characters with the ending null; a longer menu text is cut to fit.
    auto* tip = reinterpret_cast<NMTTDISPINFOW*>(header);
    // The tip is the menu's own text of the command, translated with the menu.
    GetMenuStringW(main_menu_, static_cast<UINT>(header->idFrom), tip->szText, 80, MF_BYCOMMAND);
    // A null instance says that the text is a string in memory and not the number of a resource.
    tip->hinst = nullptr;
  }
  if (list_view) {
    if (header->code == NM_DBLCLK) {
      ShowPropertiesDialog();
    } else if (header->code == LVN_COLUMNCLICK) {
      // For a click on a header, `iSubItem` is the number of the column, which is used directly as
      // the sort code.
      ActiveList().SortByColumn(static_cast<SortCode>(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem), false);
    } else if (header->code == LVN_ITEMCHANGED) {
      // This notification also comes for changes of focus or text. Comparing the old and new
      // selection bits lets through just those that alter the selected count.
      const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      const bool was_selected = (change->uOldState & LVIS_SELECTED) != 0;
      const bool is_selected = (change->uNewState & LVIS_SELECTED) != 0;
      // A burst of changes (Select All) asks for a single update afterwards.
      if (was_selected != is_selected) RequestStateUpdate();
    }
  }
}

void MainWindow::ClearBatteryLog() {
  if (ShowMessageBox(Window(), W(LoadText(9)), L"Ohmbrook", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  // The row block keeps its storage for the rows to come.
  state_.Log.ClearItems();
  // No selection change reports the emptied list: the counts follow at once.
  UpdateStatusText();
  // With no rows left, the commands that need rows or a selection go grey here, such as Find, Copy
  // and the reports.
  UpdateCommandStates(nullptr);
}

// The order of the entries is a contract: SaveSelectedItems hands the chosen index to SaveItems as
// the report format. A new format must take the same place in both.
bool MainWindow::ShowSaveDialog(Text& path, int& filter_index) {
  const FileFilterEntry entries[] = {
      {LoadText(501), u"*.txt"},        {LoadText(502), u"*.txt"},        {LoadText(503), u"*.txt"},
      {LoadText(507), u"*.csv"},        {LoadText(504), u"*.htm;*.html"}, {LoadText(505), u"*.htm;*.html"},
      {LoadText(506), u"*.xml"},
  };
  return ChooseSaveFile(Window(), BuildFileFilter(entries), LoadText(7), u"txt", path, &filter_index, true);
}

void MainWindow::SaveSelectedItems() {
  // The dialog works on a copy, so cancelling leaves the remembered format alone. Once a file is
  // chosen the format is remembered, even if the save then fails.
  int filter_index = options_.SaveFilterIndex;
  Text path;
  if (!ShowSaveDialog(path, filter_index)) return;
  options_.SaveFilterIndex = filter_index;
  const SaveResult result = SaveItems(ActiveList(), path, filter_index, false, true);
  if (!result) ShowErrorBox(static_cast<DWORD>(result.Error), Window());
}

// Copying goes through a temporary file: the writer that saves reports fills it with tab-delimited
// rows, and its content is then put on the clipboard.
void MainWindow::CopySelectedItems() {
  wchar_t folder[MAX_PATH] = {};
  if (!GetTempPathW(MAX_PATH, folder)) GetWindowsDirectoryW(folder, MAX_PATH);
  wchar_t file[MAX_PATH] = {};
  // With 0 as the number, Windows picks a free name and creates the file at once, so each return
  // after this one has to delete it.
  if (!GetTempFileNameW(folder, L"cp", 0, file)) {
    ShowErrorBox(0, Window());
    return;
  }
  const Text path(U(file));
  const SaveResult result = SaveItems(ActiveList(), path, kReportTabDelimited, true, true);
  if (!result) {
    ShowErrorBox(static_cast<DWORD>(result.Error), Window());
    DeleteFileW(file);
    return;
  }
  // The clipboard is opened once the file is complete, so a failed save returns before this.
  // GetLastError is read at once, before another call can change it.
  const DWORD error = OpenClipboard(Window()) ? CopyFileToClipboard(path) : GetLastError();
  if (error != 0) ShowErrorBox(error, Window());
  DeleteFileW(file);
}

void MainWindow::OpenHtmlReport(bool selected_only) {
  // With no path the report would go to the standard output, which a window
  // has not: the failure is shown like any other.
  const SaveResult result = SaveItems(ActiveList(), report_.Path(), kReportHtmlHorizontal, false, selected_only);
  if (!result) {
    ShowErrorBox(static_cast<DWORD>(result.Error), Window());
    return;
  }
  // Marked only after a successful write; a failed one has returned above and opens nothing.
  report_.MarkWritten();
  OpenWithShell(Window(), report_.Path());
}

// The chart is drawn from the rows in the log list, whether selected or not. It is written to the
// same path as the HTML report, so the two share one file.
void MainWindow::OpenChartReport() {
  LogHistory history = HistoryOfLogList(state_.Log);
  const SaveResult result = WriteChartReport(history, report_.Path());
  if (!result) {
    ShowErrorBox(static_cast<DWORD>(result.Error), Window());
    return;
  }
  report_.MarkWritten();
  OpenWithShell(Window(), report_.Path());
}

}  // namespace ohm
