// The dialogs that the main window's commands open.
#include "app/display_texts.h"
#include "app/main_window_win32.h"
#include "res/resource_ids.h"

namespace ohm {

void MainWindow::ShowPropertiesDialog() {
  ItemList& list = ActiveList();
  ActiveList().SetFocus();
  (void)list;
}

void MainWindow::ShowAdvancedOptions() { ActiveList().SetFocus(); }

void MainWindow::ShowAbout() { ActiveList().SetFocus(); }

void MainWindow::ChooseColumnsOfActiveList() {}

}  // namespace ohm
