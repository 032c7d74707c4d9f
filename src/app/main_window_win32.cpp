#include "app/main_window_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "app/app_state_win32.h"
#include "app/display_texts.h"
#include "app/page_snapshot.h"
#include "battery/info_page_rows.h"
#include "core/dpi_scale.h"
#include "core/format.h"
#include "gui/crash_guard_win32.h"
#include "gui/dpi_win32.h"
#include "itemlist/find_dialog_win32.h"
#include "lang/load_text.h"
#include "lang/translate_win32.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

constexpr wchar_t kClassName[] = L"Ohmbrook";

// Sizes at 96 DPI.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

// A formatted status text, cut like the 256-character buffer it comes from.
Text StatusPart(std::uint32_t text_id, int count) {
  Text text = Format(LoadText(text_id), count);
  if (text.size() > kNameChars - 1) text.resize(kNameChars - 1);
  return text;
}

}  // namespace

MainWindow::MainWindow(AppState& state) : state_(state), options_(state.Options) {}

MainWindow::~MainWindow() {
  if (Window() && IsWindow(Window())) DestroyWindow(Window());
  SetTerminateCleanup(nullptr, nullptr);
  tray_.Remove();
}

HWND MainWindow::Create() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = SharedWindowProcedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(ResourceModule(), MAKEINTRESOURCEW(IDI_PROGRAM));
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  RegisterClassW(&window_class);  // a second window of the class finds it registered
  const int dpi = SystemDpi();
  return CreateWindowExW(0, kClassName, L"Ohmbrook", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                         ScaleForDpi(kWindowWidth, dpi), ScaleForDpi(kWindowHeight, dpi), nullptr, nullptr,
                         instance, this);
}

void MainWindow::ShowAtStart() {
  // Hidden only when the icon is there to bring the window back.
  if (options_.StartAsHidden && options_.TrayIcon && tray_.Icon().Added()) {
    ShowWindow(Window(), SW_HIDE);
    return;
  }
  const bool maximised = DecodePlacement(state_.Placement).ShowCmd == SW_SHOWMAXIMIZED;
  ShowWindow(Window(), maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(Window());
}

// 1 the information page, 3 the health page, anything else the log page.
ItemList& MainWindow::ActiveList() {
  if (options_.DisplayMode == 1) return state_.Info;
  if (options_.DisplayMode == 3) return state_.Health;
  return state_.Log;
}

HWND MainWindow::ActiveView() const {
  if (options_.DisplayMode == 1) return info_view_;
  return options_.DisplayMode == 3 ? health_view_ : log_view_;
}

void MainWindow::OnCreate() {
  HWND window = Window();
  dpi_ = WindowDpi(window);
  resources_.Rebuild(dpi_);
  main_menu_ = LoadTranslatedMenu(IDR_MAIN_MENU);
  AddDarkModeMenu();
  SetMenu(window, main_menu_);
  CreateChildren();
  list_menu_.Reset(LoadTranslatedMenu(IDR_LIST_MENU));

  state_.SettingsDisabled = state_.Arguments.FindArgument(u"/nosaveload") >= 0;
  if (!state_.SettingsDisabled) {
    ExchangeSettings(state_, SettingsStore::Direction::Read);
    // Before the window shows: on a monitor of another scale it changes DPI.
    placement_.Apply(window, state_.Placement);
  }
  ActiveList().SetFocus();

  for (ItemList* list : AllLists()) {
    list->SetExtendedStyle(lv::kExFullRowSelect, true);
    list->SetExtendedStyle(lv::kExHeaderDragDrop, true);
    list->SetExtendedStyle(lv::kExDoubleBuffer, true);
  }
  ApplyColourScheme();
  ApplyListStyles();
  find_message_ = RegisterWindowMessageW(FINDMSGSTRINGW);
  UpdateCommandStates(nullptr);

  status_bar_.SetLinkText(CreditText());
  status_bar_.SetParts(kStatusEdges, dpi_);
  // The children get the message font and the images of the window's DPI.
  ApplyDpi();

  tray_menu_.Reset(LoadTranslatedMenu(IDR_TRAY_MENU));
  tray_.Attach(window, tray_menu_ ? GetSubMenu(tray_menu_.Get(), 0) : nullptr);
  tray_.SetImage(resources_.TrayImage());
  // An icon must not outlive the process when the crash report ends it.
  SetTerminateCleanup([](void* self) { static_cast<MainWindow*>(self)->tray_.Remove(); }, this);
  SyncTrayIcon();

  StartHealth();
  ShowActiveView();
  RefreshInfoPage(true);
  // After the first read, which the history may have just taken in.
  if (options_.DisplayMode == 3) ReloadHealthPage();
  state_.Log.BuildVisibleColumns();
  AddLogEvent(kLogTimer);
  // Now that the pages hold rows in the fonts of the window's DPI.
  for (ItemList* list : AllLists()) list->FitColumnsToTexts();
  const bool placed = std::any_of(state_.Placement.begin(), state_.Placement.end(), [](std::uint8_t b) { return b != 0; });
  if (!placed) FitFirstRunWindow();
  StartPowerWatch();
  ApplyTopmost();
}

void MainWindow::OnSize() {
  if (Created()) LayoutChildren();
}

LRESULT MainWindow::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // After the teardown the lists are released: nothing may reach them.
  if (torn_down_) return DefWindowProcW(Window(), message, wparam, lparam);
  switch (message) {
    case WM_ACTIVATE: OnActivate(wparam); break;
    case WM_CLOSE: if (tray_.HideOnClose()) return 0; break;
    case WM_SETCURSOR: if (ShowLinkCursor(reinterpret_cast<HWND>(wparam))) return TRUE; break;
    case WM_ERASEBKGND: if (theme_.EraseBackground(Window(), reinterpret_cast<HDC>(wparam))) return 1; break;
    case WM_SETTINGCHANGE: OnMetricsChanged(wparam, lparam); [[fallthrough]];
    case WM_SYSCOLORCHANGE: OnColoursChanged(message, wparam, lparam); break;
    case WM_CONTEXTMENU: if (reinterpret_cast<HWND>(wparam) == ActiveView()) ShowListMenu(lparam); break;
    case WM_TIMER: if (!tray_.OnTimer(wparam)) OnTimer(wparam); break;
    case WM_POWERBROADCAST: OnPowerBroadcast(wparam, lparam); break;
    case WM_SHOWWINDOW:
    case WM_SIZE: OnVisibilityChange(message, wparam); break;
    case kUpdateStateMessage: OnUpdateState(); break;
    case kTrayCallbackMessage: tray_.OnCallback(wparam, lparam); break;
    case kFocusListMessage: ActiveList().SetFocus(); break;
    case WM_DPICHANGED: return OnDpiChanged(wparam, lparam);
    case kGetDpiScaledSizeMessage: return OnGetDpiScaledSize();
    default: break;
  }
  if (find_message_ != 0 && message == find_message_) OnFindMessage(lparam);
  tray_.OnTaskbarCreated(message);
  return RouteMessage(message, wparam, lparam);
}

void MainWindow::OnActivate(WPARAM wparam) {
  // Only keyboard or programmatic activation: a click decides the focus itself.
  if (LOWORD(wparam) == WA_ACTIVE) PostMessageW(Window(), kFocusListMessage, 0, 0);
}

void MainWindow::OnUpdateState() {
  update_pending_ = false;
  UpdateStatusText();
  UpdateCommandStates(nullptr);
}

bool MainWindow::ShowLinkCursor(HWND over) {
  if (over != status_bar_.Handle()) return false;
  SetCursor(LoadCursorW(ResourceModule(), MAKEINTRESOURCEW(IDC_POINTING_HAND)));
  return true;
}

void MainWindow::OnFindMessage(LPARAM lparam) {
  const auto* request = reinterpret_cast<const FINDREPLACEW*>(lparam);
  if (!request) return;
  if (request->Flags & FR_FINDNEXT) {
    const FindRequest find = FindRequestFrom(*request);
    // Kept for F3, and offered again when Find opens next time.
    ActiveList().Find() = find;
    ActiveList().FindNext(find);
  } else if (request->Flags & FR_DIALOGTERM) {
    ForgetFindDialog();
    ActiveList().SetFocus();
  }
}

void MainWindow::OnDestroy() {
  if (torn_down_) return;
  StopPowerWatch();
  StopHealth();
  report_.DeleteIfWritten();
  // The window is going: an error box must not belong to it.
  SaveSettings(nullptr);
  state_.Log.ReleaseItems();
  state_.Info.ReleaseItems();
  state_.Health.ReleaseItems();
  torn_down_ = true;
  PostQuitMessage(0);
}

bool MainWindow::OnQueryEndSession() {
  // Only the settings: the session may yet go on, and the program with it.
  // Silent: a box now would hold up the end of the session.
  state_.Placement = CaptureWindowPlacement(Window());
  ExchangeSettings(state_, SettingsStore::Direction::Save);
  return true;
}

void MainWindow::SaveSettings(HWND error_owner) {
  state_.Placement = CaptureWindowPlacement(Window());
  SaveSettingsOrSay(state_, error_owner);
}

void MainWindow::UpdateStatusText() {
  ItemList& list = ActiveList();
  Text text = StatusPart(4, list.RowCount());
  const int selected = list.SelectedCount();
  if (selected > 0) text += StatusPart(5, selected);
  // Without a battery the page's few rows are no count worth giving: it says why.
  if (&list == &state_.Info && CurrentCount(state_.Info.Batteries()) == 0) {
    text = NoBatterySummary(state_.Info.NoBatteryAc());
  }
  status_bar_.SetCounts(text);
  // Log lines, metrics or history that miss their file are said here until one reaches it.
  const FileProblem& metrics = metrics_.Problem();
  if (state_.Log.LogFileProblemGeneration() != log_problem_shown_ || metrics.Generation() != metrics_problem_shown_ ||
      health_problem_.Generation() != health_problem_shown_) {
    log_problem_shown_ = state_.Log.LogFileProblemGeneration();
    metrics_problem_shown_ = metrics.Generation();
    health_problem_shown_ = health_problem_.Generation();
    const Text& log = state_.Log.LogFileProblem();
    const Text& other = metrics.Sentence().empty() ? health_problem_.Sentence() : metrics.Sentence();
    status_bar_.SetMessage(log.empty() ? other : log);
  }
}

void MainWindow::ApplyListStyles() {
  const ColourScheme& scheme = theme_.Scheme();
  const ListLook look{options_.ShowGridLines != 0, options_.ShowInfoTip != 0, options_.MarkOddEvenRows != 0,
                      scheme.OddRowText, scheme.OddRowBack};
  for (ItemList* list : AllLists()) list->SetLook(look);
}

void MainWindow::ShowActiveView() {
  const HWND shown = ActiveView();
  for (HWND view : {log_view_, info_view_, health_view_}) ShowWindow(view, view == shown ? SW_SHOW : SW_HIDE);
  ActiveList().SetFocus();
}

void MainWindow::RequestStateUpdate() {
  if (update_pending_) return;
  update_pending_ = true;
  PostMessageW(Window(), kUpdateStateMessage, 0, 0);
}

// Kept whatever the option says: turning the icon on shows the summary at once.
void MainWindow::UpdateTrayTip() { tray_.SetTip(state_.Info.BatterySummary()); }

void MainWindow::SyncTrayIcon() {
  // Turned on: the icon comes with the level of the page's last read, not
  // the program's icon until the next read.
  if (options_.TrayIcon != 0 && Created()) {
    SnapshotOfPage(state_.Info, alerts_.Snapshot);
    UpdateLevelIcon(alerts_.Snapshot);
  }
  tray_.Sync(options_.TrayIcon != 0, Created());
}

void MainWindow::ApplyTopmost() {
  SetWindowPos(Window(), options_.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

int RunMessageLoop(HWND main_window) {
  HACCEL accelerators = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    HWND find = FindDialogHandle();
    if (find && IsDialogMessageW(find, &message)) continue;
    if (accelerators && TranslateAcceleratorW(main_window, accelerators, &message)) continue;
    if (IsDialogMessageW(main_window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace ohm
