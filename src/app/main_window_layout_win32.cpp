// The main window's children: made, laid out, scaled for the DPI and coloured.
#include "app/main_window_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "core/dpi_scale.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

constexpr ToolbarButtonSpec kToolbarButtons[] = {
    {0, 0, TBSTYLE_SEP},
    {TBI_SHOW_INFO, IDM_SHOW_INFO, TBSTYLE_CHECK},
    {TBI_SHOW_LOG, IDM_SHOW_LOG, TBSTYLE_CHECK},
    {TBI_SHOW_HEALTH, IDM_SHOW_HEALTH, TBSTYLE_CHECK},
    {0, 0, TBSTYLE_SEP},
    {TBI_ADVANCED_OPTIONS, IDM_ADVANCED_OPTIONS, TBSTYLE_BUTTON},
    {TBI_CLEAR_LOG, IDM_CLEAR_LOG, TBSTYLE_BUTTON},
    {0, 0, TBSTYLE_SEP},
    {TBI_SAVE_SELECTED, IDM_SAVE_SELECTED, TBSTYLE_BUTTON},
    {TBI_REFRESH, IDM_REFRESH, TBSTYLE_BUTTON},
    {TBI_COPY_SELECTED, IDM_COPY_SELECTED, TBSTYLE_BUTTON},
    {TBI_PROPERTIES, IDM_PROPERTIES, TBSTYLE_BUTTON},
    {TBI_FIND, IDM_FIND, TBSTYLE_BUTTON},
    {TBI_EXIT, IDM_EXIT, TBSTYLE_BUTTON},
};

void SetRowIcon(HWND view, HICON icon) {
  auto small = reinterpret_cast<HIMAGELIST>(SendMessageW(view, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  if (small && icon) ImageList_ReplaceIcon(small, 0, icon);
}

// A page's port at the window's DPI; the window keeps a pointer to it.
std::unique_ptr<ListViewControl> PortAtDpi(HWND view, int dpi, ListViewControl*& kept) {
  auto port = std::make_unique<ListViewControl>(view);
  kept = port.get();
  kept->SetDpi(dpi);
  return port;
}

}  // namespace

void MainWindow::CreateChildren() {
  status_bar_.Create(Window(), kStatusBarId);
  toolbar_.Create(Window(), kToolbarId, IDB_TOOLBAR, TBI_COUNT, kToolbarButtons);
  log_view_ = CreateListView(kLogViewId);
  state_.Log.SetupLogList(PortAtDpi(log_view_, dpi_, log_port_));
  SetUpList(state_.Log, log_view_);
  info_view_ = CreateListView(kInfoViewId);
  state_.Info.SetupInfoList(PortAtDpi(info_view_, dpi_, info_port_));
  SetUpList(state_.Info, info_view_);
  health_view_ = CreateListView(kHealthViewId);
  state_.Health.SetupHealthList(PortAtDpi(health_view_, dpi_, health_port_));
  SetUpList(state_.Health, health_view_);
}

HWND MainWindow::CreateListView(int id) {
  return CreateWindowExW(0, WC_LISTVIEWW, L"",
                         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                             LVS_ALIGNLEFT,
                         0, 0, 400, 200, Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

void MainWindow::SetUpList(ItemList& list, HWND view) {
  list.InsertColumns();
  list.CreateImageLists();
  SetRowIcon(view, resources_.RowIcon());
}

void MainWindow::ApplyDpi() {
  // Controls made their fonts at the system's DPI: on another one they get ours.
  if (HFONT font = resources_.ControlsFont()) {
    for (HWND control : {status_bar_.Handle(), toolbar_.Handle(), log_view_, info_view_, health_view_})
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  resources_.UseOwnToolbarImages();
  toolbar_.SetImages(resources_.ToolbarImages(), resources_.ImageSize());
  for (ListViewControl* port : {log_port_, info_port_, health_port_}) {
    if (!port) continue;
    port->SetDpi(dpi_);
    SetRowIcon(port->Handle(), resources_.RowIcon());
  }
  // The status bar takes the height of its font on its next size message.
  SendMessageW(status_bar_.Handle(), WM_SIZE, 0, 0);
  status_bar_.SetParts(kStatusEdges, dpi_);
  if (Created()) LayoutChildren();
  tray_.SetImage(TrayImageNow());
  // The level icon at the new size, from the last read.
  if (options_.TrayIcon != 0) UpdateLevelIcon(alerts_.Snapshot);
  InvalidateRect(Window(), nullptr, TRUE);
}

LRESULT MainWindow::OnDpiChanged(WPARAM wparam, LPARAM lparam) {
  const int dpi = HIWORD(wparam);
  if (dpi <= 0) return 0;
  dpi_ = dpi;
  // The stored placement is the size at the new DPI already.
  const auto* suggested = reinterpret_cast<const RECT*>(lparam);
  if (suggested && !placement_.InProgress()) {
    SetWindowPos(Window(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  resources_.Rebuild(dpi_);
  ApplyDpi();
  return 0;
}

void MainWindow::LayoutChildren() {
  RECT client{};
  GetClientRect(Window(), &client);
  RECT bar{};
  GetWindowRect(toolbar_.Handle(), &bar);
  const int toolbar_height = bar.bottom - bar.top + 1;
  GetWindowRect(status_bar_.Handle(), &bar);
  const int status_height = bar.bottom - bar.top + 1;
  const int width = client.right, height = client.bottom;
  HDWP deferral = BeginDeferWindowPos(5);
  if (deferral) {
    deferral = DeferWindowPos(deferral, toolbar_.Handle(), nullptr, 0, 0, width, toolbar_height, SWP_NOZORDER);
  }
  if (deferral) {
    deferral = DeferWindowPos(deferral, status_bar_.Handle(), nullptr, 0, 0, width, status_height,
                              SWP_NOZORDER | SWP_NOMOVE);
  }
  const int list_height = std::max(0, height - toolbar_height - status_height);
  for (HWND view : {log_view_, info_view_, health_view_}) {
    if (deferral) deferral = DeferWindowPos(deferral, view, nullptr, 0, toolbar_height, width, list_height, SWP_NOZORDER);
  }
  if (deferral) EndDeferWindowPos(deferral);
}

void MainWindow::ApplyColourScheme() {
  const HWND views[] = {log_view_, info_view_, health_view_};
  if (theme_.Apply(Window(), options_.DarkMode, views)) {
    status_bar_.SetDark(theme_.Dark(), theme_.Scheme().Face);
    UpdateStatusText();
  }
  // The strip's silver was made the button face at loading: masked out instead.
  if (theme_.Dark() && resources_.UseOwnToolbarImages()) {
    toolbar_.SetImages(resources_.ToolbarImages(), resources_.ImageSize());
  }
  RedrawWindow(Window(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void MainWindow::OnColoursChanged(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SYSCOLORCHANGE) {
    for (HWND control : {toolbar_.Handle(), status_bar_.Handle(), log_view_, info_view_, health_view_})
      SendMessageW(control, message, wparam, lparam);
  } else {
    const auto* area = reinterpret_cast<const wchar_t*>(lparam);
    const bool colours = (area && lstrcmpiW(area, L"ImmersiveColorSet") == 0) || wparam == SPI_SETHIGHCONTRAST;
    if (!colours) return;
  }
  ApplyColourScheme();
  ApplyListStyles();
}

StatusBarLook MainWindow::StatusLook() const {
  return {&theme_.Scheme(), theme_.FaceBrush(), resources_.LinkFont(), dpi_};
}

}  // namespace ohm
