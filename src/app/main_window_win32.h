// The program's one top-level window: toolbar, the two list pages, status
// bar, timers, power events, commands and the tray icon.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "app/app_state.h"
#include "app/low_battery_watch.h"
#include "app/tray_icon_win32.h"
#include "core/colour_scheme.h"
#include "gui/window_base_win32.h"
#include "itemlist/list_view_win32.h"

namespace ohm {

inline constexpr UINT kUpdateStateMessage = WM_USER + 2;
inline constexpr UINT kFocusListMessage = WM_USER + 40;
inline constexpr UINT_PTR kInfoRefreshTimer = 2;
inline constexpr UINT_PTR kLogEventTimer = 3;
inline constexpr int kStatusBarId = 257;
inline constexpr int kToolbarId = 258;
inline constexpr int kLogViewId = 259;
inline constexpr int kInfoViewId = 260;
#ifdef OHMBROOK_TEST_HOOKS
// Faults inside the command handler, so that tests can see the crash guard work.
inline constexpr WORD kTestFaultCommand = 49999;
#endif

class MainWindow : public WindowBase {
 public:
  explicit MainWindow(AppState& state);
  ~MainWindow() override;

  // Registers the window class and creates the window; null on failure.
  HWND Create();
  // Hidden with only the tray icon, maximised, or shown, as the settings say.
  void ShowAtStart();

  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnCommand(WORD code, WORD id, HWND control) override;
  void OnNotify(int control_id, NMHDR* header) override;
  void OnDestroy() override;
  bool OnQueryEndSession() override;
  void OnSize() override;
  void OnCreate() override;

  ItemList& ActiveList();
  HWND ActiveView() const;
  void UpdateStatusText();
  // With no popup the enable states go to the menu bar, else to the popup.
  void UpdateCommandStates(HMENU popup);
  void RefreshInfoPage(bool full);
  void StopTimers();
  void RestartTimers();
  void AddLogEvent(std::int32_t type);

  HWND StatusBar() const { return status_bar_; }
  HWND Toolbar() const { return toolbar_; }
  HWND LogView() const { return log_view_; }
  HWND InfoView() const { return info_view_; }
  HMENU MainMenu() const { return main_menu_; }
  HMENU ListMenu() const { return list_menu_; }
  const TrayIcon& Tray() const { return tray_; }
  // The HTML report file; empty when its path would not fit.
  const Text& ReportPath();
  // The DPI the window is laid out for.
  int Dpi() const { return dpi_; }
  // The colours in use: light, dark or the system's high contrast ones.
  const ColourScheme& Scheme() const { return scheme_; }
  HMENU DarkModeMenu() const { return dark_mode_menu_; }
  bool InfoTimerRunning() const { return info_timer_on_; }
  bool LogTimerRunning() const { return log_timer_on_; }

 private:
  void CreateToolbar();
  // The strip at the size nearest the DPI, as an image list with silver masked out.
  void SetToolbarImages();
  // Sizes, fonts and images made anew for dpi_.
  void ApplyDpi();
  void OnDpiChanged(int dpi, const RECT* suggested);
  void SetRowIcon(HWND view, int size);
  void SetStatusParts();
  // Colours from the DarkMode option and what Windows says now.
  void ApplyColourScheme();
  void AddDarkModeMenu();
  bool DrawsDark() const { return scheme_.Mode == ColourMode::Dark; }
  LRESULT OnToolbarCustomDraw(NMTBCUSTOMDRAW& draw);
  void DrawStatusText(const DRAWITEMSTRUCT& item);
  HWND CreateListView(int id);
  void SetUpList(ItemList& list, HWND view);
  void LayoutChildren();
  void ApplyListStyles();
  void ShowActiveView();
  void UpdateTrayTip();
  void SyncTrayIcon();
  void ApplyTopmost();
  void SaveSettings();
  void DrawCreditText(const DRAWITEMSTRUCT& item);
  void OnPowerBroadcast(WPARAM event);
  // One wake sends one or two resume messages; it is one event.
  void OnResume(std::int32_t type, std::int32_t gate);
  // Logs a battery that has fallen to its warning level since the last look.
  void WatchForLowBattery();
  void OnFindMessage(LPARAM lparam);
  void SetToolbarState(UINT command, BYTE flag, bool on);
  // One deferred status and command update, however many changes ask for it.
  void RequestStateUpdate();

  // Commands.
  // At the mouse, or at the focused row when the keyboard asked (-1).
  void ShowListMenu(LPARAM where);
  void ClearBatteryLog();
  void ShowPropertiesDialog();
  void ShowAdvancedOptions();
  void ShowAbout();
  void ChooseColumnsOfActiveList();
  bool ShowSaveDialog(Text& path, int& filter_index);
  void SaveSelectedItems();
  void CopySelectedItems();
  void OpenHtmlReport(bool selected_only);
  // The chart of the log page's rows in the report file, opened with the shell.
  void OpenChartReport();
  void SwitchPage(std::int32_t mode);
  void ToggleView(std::int32_t& option);

  AppState& state_;
  AppOptions& options_;
  HWND status_bar_ = nullptr;
  HWND toolbar_ = nullptr;
  HWND log_view_ = nullptr;
  HWND info_view_ = nullptr;
  HMENU main_menu_ = nullptr;
  HMENU list_menu_ = nullptr;
  HMENU tray_menu_ = nullptr;
  bool update_pending_ = false;
  bool torn_down_ = false;
  std::array<ItemList*, 2> BothLists() { return {&state_.Log, &state_.Info}; }

  Text report_path_;
  bool report_path_found_ = false;
  bool report_written_ = false;
  Text credit_text_;
  HFONT link_font_ = nullptr;
  int dpi_ = 96;
  // The message font at dpi_ for the child controls, once the DPI is not the system's.
  HFONT controls_font_ = nullptr;
  HIMAGELIST toolbar_images_ = nullptr;  // ours, once the strip was replaced
  ColourScheme scheme_;
  HBRUSH face_brush_ = nullptr;
  bool title_bar_dark_ = false;
  HMENU dark_mode_menu_ = nullptr;  // a popup of the Options menu
  Text status_text_;  // part 0, drawn by us in dark mode
  ListViewControl* log_port_ = nullptr;
  ListViewControl* info_port_ = nullptr;
  UINT find_message_ = 0;
  // Sent to every top-level window when the shell makes its notification area anew.
  UINT taskbar_created_ = 0;
  TrayIcon tray_;
  HICON tray_image_ = nullptr;  // ours, at the small-icon size
  bool info_timer_on_ = false;
  bool log_timer_on_ = false;
  bool resume_logged_ = false;  // since the last suspend
  LowBatteryWatch low_battery_;
};

// Runs the message loop of the window road until the quit message.
int RunMessageLoop(HWND main_window);

}  // namespace ohm
