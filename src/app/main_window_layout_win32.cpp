// The main window's children: made, laid out, scaled for the DPI and coloured.
#include "app/main_window_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "core/dpi_scale.h"
#include "gui/metrics_change.h"
#include "gui/dialog_colours_win32.h"
#include "gui/dpi_win32.h"
#include "gui/toolbar_keys_win32.h"
#include "res/resource_ids.h"
#include "settings/first_run_window.h"

namespace ohm {

namespace {

// Each entry gives the image, the command and the style, in the order shown. The three check
// buttons are the pages; UpdateCommandStates keeps just the current one pressed.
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

// Replaces image 0 of the list's small images, so the image list must exist already: SetUpList
// calls CreateImageLists first. With no image list or no icon nothing changes.
void SetRowIcon(HWND view, HICON icon) {
  auto small = reinterpret_cast<HIMAGELIST>(SendMessageW(view, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  if (small && icon) ImageList_ReplaceIcon(small, 0, icon);
}

// A page's port at the window's DPI; the window keeps a pointer to it.
std::unique_ptr<ListViewControl> PortAtDpi(HWND view, int dpi, ListViewControl*& kept) {
  // The caller passes the port on to its list, which owns it from then on. `kept` is a plain
  // pointer, good for as long as the list holds that port.
  auto port = std::make_unique<ListViewControl>(view);
  kept = port.get();
  kept->SetDpi(dpi);
  return port;
}

}  // namespace

// For each page the order matters: the view is created, its port is given to the list, and only
// then can SetUpList insert columns through it.
void MainWindow::CreateChildren() {
  status_bar_.Create(
      Window(), kStatusBarId, [](const void* self) { return static_cast<const MainWindow*>(self)->StatusLook(); },
      this);
  toolbar_.Create(Window(), kToolbarId, IDB_TOOLBAR, TBI_COUNT, kToolbarButtons);
  MakeKeyboardToolbar(toolbar_.Handle());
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

// The size is a placeholder until LayoutChildren runs. The id travels in the menu argument, as for
// any child window, and comes back in OnNotify.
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

// Hands the fonts and images for `dpi_` to the controls. The resources must have been rebuilt for
// that DPI before, as OnDpiChanged and OnMetricsChanged do; otherwise the controls get the old
// sizes again.
void MainWindow::ApplyDpi() {
  // The message font at the window's DPI, whatever the controls chose themselves.
  if (HFONT font = resources_.ControlsFont()) {
    // Not the toolbar's tips: they keep the system's status font, and under Wine a
    // message to them stops the window from going topmost.
    for (HWND control : {status_bar_.Handle(), toolbar_.Handle(), log_view_, info_view_, health_view_})
      if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  resources_.UseOwnToolbarImages();
  toolbar_.SetDpi(dpi_);
  toolbar_.SetImages(resources_.ToolbarImages(), resources_.ImageSize());
  for (ListViewControl* port : {log_port_, info_port_, health_port_}) {
    // A port is null until CreateChildren has made its page.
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

// The system sends the new DPI with a suggested window rectangle in screen coordinates. The window
// is moved first, then the resources are rebuilt, and last ApplyDpi passes them on and lays out
// the children.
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

// Settings change for many reasons; just those that touch the message font are worth rebuilding
// fonts and images.
void MainWindow::OnMetricsChanged(WPARAM wparam, LPARAM lparam) {
  if (!ChangesMessageFont(static_cast<std::uint32_t>(wparam), reinterpret_cast<const char16_t*>(lparam))) return;
  resources_.Rebuild(dpi_);
  ApplyDpi();
}

void MainWindow::LayoutChildren() {
  RECT client{};
  GetClientRect(Window(), &client);
  RECT bar{};
  GetWindowRect(toolbar_.Handle(), &bar);
  // The heights are measured, not assumed, since both bars size themselves by font and images.
  // With a toolbar of 28 and a status bar of 22 in a client area 400 high, the lists start at 29
  // and are 348 high (400 - 29 - 23).
  const int toolbar_height = bar.bottom - bar.top + 1;
  GetWindowRect(status_bar_.Handle(), &bar);
  const int status_height = bar.bottom - bar.top + 1;
  const int width = client.right, height = client.bottom;
  // The five children move in one step, which avoids drawing them in between. Each call may return
  // another handle, or null on failure; after a null the remaining calls and the end call must be
  // left out.
  HDWP deferral = BeginDeferWindowPos(5);
  if (deferral) {
    deferral = DeferWindowPos(deferral, toolbar_.Handle(), nullptr, 0, 0, width, toolbar_height, SWP_NOZORDER);
  }
  if (deferral) {
    deferral = DeferWindowPos(deferral, status_bar_.Handle(), nullptr, 0, 0, width, status_height,
                              SWP_NOZORDER | SWP_NOMOVE);
  }
  // In a very low window the bars can take more than the whole height; the lists then get height
  // 0, not a negative one.
  const int list_height = std::max(0, height - toolbar_height - status_height);
  for (HWND view : {log_view_, info_view_, health_view_}) {
    // All three lists get the same place, hidden or not, so that switching pages needs no new
    // layout.
    if (deferral) deferral = DeferWindowPos(deferral, view, nullptr, 0, toolbar_height, width, list_height, SWP_NOZORDER);
  }
  if (deferral) EndDeferWindowPos(deferral);
}

// Apply tells whether the look changed, and the bars are recoloured just then. The toolbar images
// are checked and the window redrawn on every call.
void MainWindow::ApplyColourScheme() {
  const HWND views[] = {log_view_, info_view_, health_view_};
  if (theme_.Apply(Window(), options_.DarkMode, views)) {
    status_bar_.SetDark(theme_.Dark(), theme_.Scheme().Face);
    // Only on a change: a tip never made dark is left to the system.
    ColourTooltip(toolbar_.Tooltips(), theme_.Dark());
    UpdateStatusText();
  }
  // The strip's silver was made the button face at loading: masked out instead.
  // A dark bar takes the strip whose black and navy strokes are light.
  const bool restroked = resources_.UseLightStrokes(theme_.Dark());
  // Worked out on its own line so that both calls are made: joined by || in the condition below,
  // the second would be skipped whenever the strokes had changed.
  const bool own_made = theme_.Dark() && resources_.UseOwnToolbarImages();
  if (restroked || own_made) toolbar_.SetImages(resources_.ToolbarImages(), resources_.ImageSize());
  RedrawWindow(Window(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void MainWindow::OnColoursChanged(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SYSCOLORCHANGE) {
    // Windows sends this message to top-level windows only, so the controls learn of new system
    // colours from here.
    for (HWND control : {toolbar_.Handle(), status_bar_.Handle(), log_view_, info_view_, health_view_})
      SendMessageW(control, message, wparam, lparam);
  } else {
    // Any other message is taken as a change of settings. Its area name may be null, and the
    // high-contrast switch is recognised by `wparam` instead.
    const auto* area = reinterpret_cast<const wchar_t*>(lparam);
    const bool colours = (area && lstrcmpiW(area, L"ImmersiveColorSet") == 0) || wparam == SPI_SETHIGHCONTRAST;
    if (!colours) return;
  }
  ApplyColourScheme();
  // The list styles follow the colour scheme, in the same order as after a choice in the dark mode
  // menu.
  ApplyListStyles();
}

void MainWindow::FitFirstRunWindow() {
  int columns = 0;
  if (ListViewPort* port = state_.Info.Control()) {
    for (int c = 0; c < state_.Info.ColumnCount(); ++c) {
      int width = 0;
      int order = 0;
      // A column of width 0 is hidden and adds nothing.
      if (port->GetColumn(c, width, order) && width > 0) columns += width;
    }
  }
  RECT window{};
  RECT client{};
  GetWindowRect(Window(), &window);
  GetClientRect(Window(), &client);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (columns == 0 || !GetMonitorInfoW(MonitorFromWindow(Window(), MONITOR_DEFAULTTONEAREST), &monitor)) return;
  // The information page's columns whole, beside the list's scroll bar and border, in the window's frame.
  const int scroll_bar = ScaleForDpi(UnscaleForDpi(GetSystemMetrics(SM_CXVSCROLL), SystemDpi()), dpi_);
  // Column widths are kept unscaled, so they are scaled here, and the last term is the window's
  // frame. At twice the normal DPI, columns of 600 with a scroll bar of 34, borders of 1 and a
  // frame of 16 need 1200 + 34 + 2 + 16 = 1252.
  const int needed = ScaleForDpi(columns, dpi_) + scroll_bar + 2 * GetSystemMetrics(SM_CXBORDER) +
                     (window.right - window.left - client.right);
  const RECT& work = monitor.rcWork;
  // The work area leaves out the taskbar, so the fitted window is not placed by the monitor's full
  // size.
  const PixelRect fitted = FirstRunWindowRect({window.left, window.top, window.right, window.bottom}, needed,
                                              {work.left, work.top, work.right, work.bottom});
  SetWindowPos(Window(), nullptr, fitted.Left, fitted.Top, fitted.Right - fitted.Left, fitted.Bottom - fitted.Top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

StatusBarLook MainWindow::StatusLook() const {
  // The scheme is passed by address and stays the theme's, so the look must not outlive this
  // window.
  return {&theme_.Scheme(), theme_.FaceBrush(), resources_.LinkFont(), dpi_};
}

}  // namespace ohm
