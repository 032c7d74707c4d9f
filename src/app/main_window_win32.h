// The program's one top-level window: toolbar, the three list pages, status
// bar, timers, power events, commands and the tray icon. Its parts live in
// their own objects; the window hands them its messages.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

#include "app/alert_watch.h"
#include "app/app_state.h"
#include "app/dpi_resources_win32.h"
#include "app/level_icon.h"
#include "app/metrics_file.h"
#include "app/power_notifications_win32.h"
#include "app/power_policy.h"
#include "app/report_file_win32.h"
#include "app/tray_controller_win32.h"
#include "battery/low_battery_level.h"
#include "gui/gdi_handle_win32.h"
#include "gui/status_bar_win32.h"
#include "gui/theme_applier_win32.h"
#include "gui/toolbar_win32.h"
#include "gui/window_base_win32.h"
#include "platform/file_problem.h"
#include "itemlist/list_view_win32.h"
#include "settings/window_position_win32.h"

namespace ohm {

inline constexpr UINT kUpdateStateMessage = WM_USER + 2;
inline constexpr UINT kFocusListMessage = WM_USER + 40;
inline constexpr UINT_PTR kInfoRefreshTimer = 2;
inline constexpr UINT_PTR kLogEventTimer = 3;
inline constexpr int kStatusBarId = 257;
inline constexpr int kToolbarId = 258;
inline constexpr int kLogViewId = 259;
inline constexpr int kInfoViewId = 260;
inline constexpr int kHealthViewId = 261;
// The status bar's part edges at 96 DPI.
inline constexpr int kStatusEdges[2] = {300, 1024};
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

  // Power events, the timers and the battery reads they cause: one group, in
  // main_window_power_win32.cpp, that can be replaced without the rest.
  void RefreshInfoPage(bool full);
  void StopTimers();
  void RestartTimers();
  void AddLogEvent(std::int32_t type);
  // Rewrites the metrics file; a change in its problem reaches the status bar.
  void WriteMetrics();
  bool InfoTimerRunning() const { return power_.InfoTimerOn; }
  bool LogTimerRunning() const { return power_.LogTimerOn; }

  HWND StatusBar() const { return status_bar_.Handle(); }
  HWND Toolbar() const { return toolbar_.Handle(); }
  HWND LogView() const { return log_view_; }
  HWND InfoView() const { return info_view_; }
  HWND HealthView() const { return health_view_; }
  HMENU MainMenu() const { return main_menu_; }
  HMENU ListMenu() const { return list_menu_.Get(); }
  const TrayIcon& Tray() const { return tray_.Icon(); }
  // The HTML report file; empty when its path would not fit.
  const Text& ReportPath() { return report_.Path(); }
  // The DPI the window is laid out for.
  int Dpi() const { return dpi_; }
  // The colours in use: light, dark or the system's high contrast ones.
  const ColourScheme& Scheme() const { return theme_.Scheme(); }
  HMENU DarkModeMenu() const { return dark_mode_menu_; }

 private:
  // Children and their looks (main_window_layout_win32.cpp).
  void CreateChildren();
  HWND CreateListView(int id);
  void SetUpList(ItemList& list, HWND view);
  // Gives the children the resources made for dpi_ and lays them out anew.
  void ApplyDpi();
  LRESULT OnDpiChanged(WPARAM wparam, LPARAM lparam);
  // WM_SETTINGCHANGE: new system fonts are made and laid out like a new DPI.
  void OnMetricsChanged(WPARAM wparam, LPARAM lparam);
  // While the stored placement is applied, a DPI change keeps the stored size.
  LRESULT OnGetDpiScaledSize() const { return placement_.InProgress(); }
  void LayoutChildren();
  // With no stored placement: as wide as the information page's columns, within the work area.
  void FitFirstRunWindow();
  // Colours from the DarkMode option and what Windows says now.
  void ApplyColourScheme();
  void OnColoursChanged(UINT message, WPARAM wparam, LPARAM lparam);
  StatusBarLook StatusLook() const;
  bool ShowLinkCursor(HWND over);

  void OnActivate(WPARAM wparam);
  void OnUpdateState();
  void AddDarkModeMenu();
  void ApplyListStyles();
  void ShowActiveView();
  void UpdateTrayTip();
  // After every read (main_window_alerts_win32.cpp): the tray's tip, its
  // level icon and the alerts.
  void FollowBatteries();
  void ReadPlanLevels();
  void UpdateLevelIcon(const MachineSnapshot& snapshot);
  AlertLevels AlertLevelsNow() const;
  // The level icon, or the program's where there is none.
  HICON TrayImageNow() const;
  void SyncTrayIcon();
  void ApplyTopmost();
  // A failed save is said once per run, in a box owned by error_owner.
  void SaveSettings(HWND error_owner);
  void OnFindMessage(LPARAM lparam);
  // F3 and Shift+F3: the last search of the page again, down or up.
  void FindAgain(bool down);
  // One deferred status and command update, however many changes ask for it.
  void RequestStateUpdate();

  // Power events and timers (main_window_power_win32.cpp). What to do about
  // each event is the power policy's; these only carry it out.
  // After the first read: the plan's level, the timers, Windows' notices.
  void StartPowerWatch();
  void StopPowerWatch();
  void OnPowerBroadcast(WPARAM event, LPARAM data);
  // WM_SHOWWINDOW and WM_SIZE: whether anyone can see the page.
  void OnVisibilityChange(UINT message, WPARAM wparam);
  void OnTimer(UINT_PTR id);
  void OnPowerEvent(PowerEvent event);
  void ApplyPowerActions(const PowerActions& actions);
  void ReadBatteries(BatteryRead read);
  void ChangeTimer(UINT_PTR id, TimerChange change, std::int32_t seconds, bool& running);
  // Logs a battery that has fallen to its warning level since the last look.
  void WatchForLowBattery();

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

  // The battery history (main_window_health_win32.cpp).
  void StartHealth();
  void StopHealth();
  // A read of the batteries, into the history.
  static void SayHealthProblem(TextView path, int error);
  void ReloadHealthPage();
  void OpenHealthChart();
  // Windows' own battery report, made by powercfg and imported.
  void ImportWindowsBatteryReport();

  std::array<ItemList*, 3> AllLists() { return {&state_.Log, &state_.Info, &state_.Health}; }

  AppState& state_;
  AppOptions& options_;
  StatusBarControl status_bar_;
  ToolbarControl toolbar_;
  HWND log_view_ = nullptr;
  HWND info_view_ = nullptr;
  HWND health_view_ = nullptr;
  ListViewControl* log_port_ = nullptr;
  ListViewControl* info_port_ = nullptr;
  ListViewControl* health_port_ = nullptr;
  HMENU main_menu_ = nullptr;  // the window's, destroyed with it
  HMENU dark_mode_menu_ = nullptr;  // a popup of the Options menu
  OwnedMenu list_menu_;
  OwnedMenu tray_menu_;
  bool update_pending_ = false;
  std::uint32_t log_problem_shown_ = 0;  // the log file problem the status bar says
  std::uint32_t metrics_problem_shown_ = 0;
  FileProblem health_problem_;  // a failed append to the battery history
  std::uint32_t health_problem_shown_ = 0;
  MetricsFile metrics_;
  bool torn_down_ = false;
  UINT find_message_ = 0;
  int dpi_ = 96;
  DpiResources resources_;
  ThemeApplier theme_;
  TrayController tray_;
  struct AlertState {
    AlertWatch Watch;
    MachineSnapshot Snapshot;  // the last read's; kept for its vectors
    std::vector<Alert> Fired;
    int CriticalPlanLevel = kPlanLevelUnknown;
    OwnedIcon Icon;  // the level icon the tray shows; null: the program's
    LevelIconLook Look;
    int IconSize = 0;
  };
  AlertState alerts_;
  ReportFile report_;
  PlacementRestore placement_;

  struct PowerState {
    bool InfoTimerOn = false;
    bool LogTimerOn = false;
    PowerPolicy Policy;
    PowerNotifications Notices;
  };
  PowerState power_;
};

// Runs the message loop of the window road until the quit message.
int RunMessageLoop(HWND main_window);

}  // namespace ohm
