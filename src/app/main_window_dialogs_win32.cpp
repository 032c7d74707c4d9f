// The dialogs that the main window's commands open.
#include "app/display_texts.h"
#include "app/main_window_win32.h"
#include "gui/about_dialog_win32.h"
#include "gui/dialog_base_win32.h"
#include "itemlist/column_settings_dialog_win32.h"
#include "itemlist/properties_dialog_win32.h"
#include "res/resource_ids.h"
#include "settings/advanced_options_dialog_win32.h"

namespace ohm {

void MainWindow::ShowPropertiesDialog() {
  ItemList& list = ActiveList();
  // A double click can ask with several rows selected: only one row has properties.
  if (list.SelectedCount() == 1) {
    if (const ListItem* item = list.ItemAtRow(list.Control()->NextRow(-1, lv::kSelected))) {
      PropertiesDialog dialog(*item, list, 1, 4);
      RunDialog(IDD_PROPERTIES, dialog, Window());
    }
  }
  list.SetFocus();
}

void MainWindow::ShowAdvancedOptions() {
  AdvancedOptionsDialog dialog(options_);
  if (dialog.DoModal(Window())) {
    dialog.ApplyTo(options_);
    RestartTimers();
  }
  ActiveList().SetFocus();
}

void MainWindow::ShowAbout() {
  AboutDialog dialog(AboutText(), WebAddress());
  RunDialog(IDD_ABOUT, dialog, Window());
  ActiveList().SetFocus();
}

void MainWindow::ChooseColumnsOfActiveList() { ChooseColumns(ActiveList(), Window()); }

}  // namespace ohm
