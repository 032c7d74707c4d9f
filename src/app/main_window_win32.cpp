#include "app/main_window_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "app/display_texts.h"
#include "app/report_path.h"
#include "core/dpi_scale.h"
#include "core/format.h"
#include "core/text_utils.h"
#include "gui/colour_mode_win32.h"
#include "gui/crash_guard_win32.h"
#include "gui/dpi_win32.h"
#include "gui/keyboard_link_win32.h"
#include "gui/window_utils_win32.h"
#include "itemlist/find_dialog_win32.h"
#include "itemlist/list_view_win32.h"
#include "lang/load_text.h"
#include "lang/translate_win32.h"
#include "platform/exe_folder.h"
#include "platform/platform.h"
#include "res/resource_ids.h"
#include "settings/window_position_win32.h"

namespace ohm {

namespace {

constexpr wchar_t kClassName[] = L"Ohmbrook";

// The toolbar: separators have no command.
struct ToolbarButton {
  int Image;
  int Command;
  BYTE Style;
};
constexpr ToolbarButton kToolbarButtons[] = {
    {0, 0, TBSTYLE_SEP},
    {TBI_SHOW_INFO, IDM_SHOW_INFO, TBSTYLE_CHECK},
    {TBI_SHOW_LOG, IDM_SHOW_LOG, TBSTYLE_CHECK},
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
constexpr int kToolbarButtonCount = static_cast<int>(std::size(kToolbarButtons));

// Sizes at 96 DPI.
constexpr int kStatusEdges[2] = {300, 1024};
constexpr int kLinkFontHeight = 14;
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

int ToolbarStripFor(int image_size) {
  if (image_size >= 32) return IDB_TOOLBAR_32;
  if (image_size >= 24) return IDB_TOOLBAR_24;
  return IDB_TOOLBAR;
}

// A folder the program may put its report into: the read-only attribute is
// not the only thing that keeps users out of a program's folder.
bool IsWritableFolder(const Text& folder) {
  const DWORD attributes = GetFileAttributesW(W(folder));
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  wchar_t probe[MAX_PATH] = {};
  if (!GetTempFileNameW(W(folder), L"ohm", 0, probe)) return false;
  DeleteFileW(probe);
  return true;
}

// A formatted status text, cut like the 256-character buffer it comes from.
Text StatusPart(std::uint32_t text_id, int count) {
  Text text = Format(LoadText(text_id), count);
  if (text.size() > kNameChars - 1) text.resize(kNameChars - 1);
  return text;
}

UINT TimerInterval(std::int32_t seconds) {
  const std::int64_t milliseconds = static_cast<std::int64_t>(seconds) * 1000;
  return static_cast<UINT>(std::min<std::int64_t>(milliseconds, USER_TIMER_MAXIMUM));
}

}  // namespace

MainWindow::MainWindow(AppState& state)
    : state_(state),
      options_(state.Options),
      credit_text_(CreditText()),
      link_font_(CreateBoldFont(u"Arial", 14, false)) {}

MainWindow::~MainWindow() {
  if (Window() && IsWindow(Window())) DestroyWindow(Window());
  SetTerminateCleanup(nullptr, nullptr);
  tray_.Remove();
  if (tray_image_) DestroyIcon(tray_image_);
  if (link_font_) DeleteObject(link_font_);
  if (controls_font_) DeleteObject(controls_font_);
  if (toolbar_images_) ImageList_Destroy(toolbar_images_);
  if (face_brush_) DeleteObject(face_brush_);
  if (list_menu_) DestroyMenu(list_menu_);
  if (tray_menu_) DestroyMenu(tray_menu_);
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
  if (options_.StartAsHidden && options_.TrayIcon && tray_.Added()) {
    ShowWindow(Window(), SW_HIDE);
    return;
  }
  const bool maximised = DecodePlacement(state_.Placement).ShowCmd == SW_SHOWMAXIMIZED;
  ShowWindow(Window(), maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(Window());
}

const Text& MainWindow::ReportPath() {
  // Found when first needed: the probe of the program's folder writes a file there.
  if (!report_path_found_) {
    const Text folder = GetExeFolder();
    report_path_ = ChooseReportPath(folder, IsWritableFolder(folder), FileSystem().TempFolder());
    report_path_found_ = true;
  }
  return report_path_;
}

ItemList& MainWindow::ActiveList() {
  if (options_.DisplayMode == 1) return state_.Info;
  return state_.Log;
}

HWND MainWindow::ActiveView() const { return options_.DisplayMode == 1 ? info_view_ : log_view_; }

void MainWindow::OnCreate() {
  HWND window = Window();
  dpi_ = WindowDpi(window);
  main_menu_ = LoadTranslatedMenu(IDR_MAIN_MENU);
  AddDarkModeMenu();
  SetMenu(window, main_menu_);

  status_bar_ = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", window, kStatusBarId);
  int whole_width = -1;
  SendMessageW(status_bar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&whole_width));
  // Its web link is reached with Tab and opened with Enter, like a click.
  MakeKeyboardLink(status_bar_, false);

  CreateToolbar();
  log_view_ = CreateListView(kLogViewId);
  auto log_port = std::make_unique<ListViewControl>(log_view_);
  log_port_ = log_port.get();
  log_port_->SetDpi(dpi_);
  state_.Log.SetupLogList(std::move(log_port));
  SetUpList(state_.Log, log_view_);
  info_view_ = CreateListView(kInfoViewId);
  auto info_port = std::make_unique<ListViewControl>(info_view_);
  info_port_ = info_port.get();
  info_port_->SetDpi(dpi_);
  state_.Info.SetupInfoList(std::move(info_port));
  SetUpList(state_.Info, info_view_);
  list_menu_ = LoadTranslatedMenu(IDR_LIST_MENU);

  state_.SettingsDisabled = state_.Arguments.FindArgument(u"/nosaveload") >= 0;
  if (!state_.SettingsDisabled) {
    ExchangeSettings(state_, SettingsStore::Direction::Read);
    RestoreWindowPosition(window, state_.Placement);
  }
  ActiveList().SetFocus();

  for (ItemList* list : BothLists()) {
    list->SetExtendedStyle(lv::kExFullRowSelect, true);
    list->SetExtendedStyle(lv::kExHeaderDragDrop, true);
    list->SetExtendedStyle(lv::kExDoubleBuffer, true);
  }
  ApplyColourScheme();
  ApplyListStyles();
  find_message_ = RegisterWindowMessageW(FINDMSGSTRINGW);
  UpdateCommandStates(nullptr);

  SetStatusParts();
  SendMessageW(status_bar_, SB_SETTEXTW, 1 | SBT_OWNERDRAW, 0);
  // Made at 96 DPI with the window; anything else is laid out anew.
  if (dpi_ != kBaseDpi) ApplyDpi();

  // The icon's own small image, not a large one scaled down.
  tray_image_ = static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  tray_menu_ = LoadTranslatedMenu(IDR_TRAY_MENU);
  tray_.Attach(window, 0, kTrayCallbackMessage, tray_menu_ ? GetSubMenu(tray_menu_, 0) : nullptr);
  taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
  // An icon must not outlive the process when the crash report ends it.
  SetTerminateCleanup([](void* self) { static_cast<MainWindow*>(self)->tray_.Remove(); }, this);
  SyncTrayIcon();

  ShowActiveView();
  RefreshInfoPage(true);
  state_.Log.BuildVisibleColumns();
  AddLogEvent(kLogTimer);
  WatchForLowBattery();
  RestartTimers();
  ApplyTopmost();
}

void MainWindow::CreateToolbar() {
  auto strip = static_cast<HBITMAP>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(IDB_TOOLBAR), IMAGE_BITMAP, 0, 0,
                                               LR_SHARED | LR_LOADMAP3DCOLORS | LR_DEFAULTSIZE | LR_LOADTRANSPARENT));
  TBBUTTON buttons[kToolbarButtonCount] = {};
  for (int i = 0; i < kToolbarButtonCount; ++i) {
    buttons[i].iBitmap = kToolbarButtons[i].Image;
    buttons[i].idCommand = kToolbarButtons[i].Command;
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = kToolbarButtons[i].Style;
  }
  toolbar_ = CreateToolbarEx(Window(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                             kToolbarId, TBI_COUNT, nullptr, reinterpret_cast<UINT_PTR>(strip), buttons,
                             kToolbarButtonCount, 16, 16, 160, 16, sizeof(TBBUTTON));
}

void MainWindow::SetToolbarImages() {
  const int size = ImageSizeForDpi(dpi_);
  HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, TBI_COUNT, 0);
  auto strip = static_cast<HBITMAP>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(ToolbarStripFor(size)),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  // Silver is the strip's background: masked out, whatever colour the bar has.
  if (images && strip) ImageList_AddMasked(images, strip, RGB(192, 192, 192));
  if (strip) DeleteObject(strip);
  if (!images) return;
  SendMessageW(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(size, size));
  SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  // The one the strip made at creation belongs to the toolbar; only our own goes.
  if (toolbar_images_) ImageList_Destroy(toolbar_images_);
  toolbar_images_ = images;
  SendMessageW(toolbar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(size + 7, size + 7));
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
}

void MainWindow::SetStatusParts() {
  int edges[2] = {ScaleForDpi(kStatusEdges[0], dpi_), ScaleForDpi(kStatusEdges[1], dpi_)};
  SendMessageW(status_bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

void MainWindow::SetRowIcon(HWND view, int size) {
  auto small = reinterpret_cast<HIMAGELIST>(SendMessageW(view, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  if (!small) return;
  if (size == 16) {
    ImageList_ReplaceIcon(small, 0, LoadIconW(ResourceModule(), MAKEINTRESOURCEW(IDI_ROW)));
    return;
  }
  // The icon's own picture at this size, not the 32-pixel one squeezed.
  auto icon = static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(IDI_ROW), IMAGE_ICON, size, size, 0));
  if (!icon) return;
  ImageList_ReplaceIcon(small, 0, icon);
  DestroyIcon(icon);
}

void MainWindow::ApplyDpi() {
  if (link_font_) DeleteObject(link_font_);
  link_font_ = CreateBoldFont(u"Arial", ScaleForDpi(kLinkFontHeight, dpi_), false);
  // Controls made their fonts at the system's DPI: on another one they get ours.
  // Once given one, they keep getting one, also back at the system's DPI.
  if (dpi_ != SystemDpi() || controls_font_) {
    if (HFONT font = CreateMessageFont(dpi_)) {
      for (HWND control : {status_bar_, toolbar_, log_view_, info_view_})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
      if (controls_font_) DeleteObject(controls_font_);
      controls_font_ = font;
    }
  }
  SetToolbarImages();
  for (ListViewControl* port : {log_port_, info_port_}) {
    if (!port) continue;
    port->SetDpi(dpi_);
    SetRowIcon(port->Handle(), port->ImageSize());
  }
  // The status bar takes the height of its font on its next size message.
  SendMessageW(status_bar_, WM_SIZE, 0, 0);
  SetStatusParts();
  if (Created()) LayoutChildren();
  InvalidateRect(Window(), nullptr, TRUE);
}

void MainWindow::OnDpiChanged(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  dpi_ = dpi;
  if (suggested) {
    SetWindowPos(Window(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ApplyDpi();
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
  SetRowIcon(view, ImageSizeForDpi(dpi_));
}

void MainWindow::OnSize() {
  if (Created()) LayoutChildren();
}

void MainWindow::LayoutChildren() {
  RECT client{};
  GetClientRect(Window(), &client);
  RECT bar{};
  GetWindowRect(toolbar_, &bar);
  const int toolbar_height = bar.bottom - bar.top + 1;
  GetWindowRect(status_bar_, &bar);
  const int status_height = bar.bottom - bar.top + 1;
  const int width = client.right, height = client.bottom;
  HDWP deferral = BeginDeferWindowPos(4);
  if (deferral) deferral = DeferWindowPos(deferral, toolbar_, nullptr, 0, 0, width, toolbar_height, SWP_NOZORDER);
  if (deferral) {
    deferral = DeferWindowPos(deferral, status_bar_, nullptr, 0, 0, width, status_height, SWP_NOZORDER | SWP_NOMOVE);
  }
  const int list_height = std::max(0, height - toolbar_height - status_height);
  for (HWND view : {log_view_, info_view_}) {
    if (deferral) deferral = DeferWindowPos(deferral, view, nullptr, 0, toolbar_height, width, list_height, SWP_NOZORDER);
  }
  if (deferral) EndDeferWindowPos(deferral);
}

LRESULT MainWindow::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // After the teardown the lists are released: nothing may reach them.
  if (torn_down_) return DefWindowProcW(Window(), message, wparam, lparam);
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_ACTIVE) PostMessageW(Window(), kFocusListMessage, 0, 0);
      break;
    case WM_CLOSE:
      if (options_.TrayIcon) {
        // Without its icon a hidden window could not be brought back: it stays.
        if (tray_.Added()) ShowWindow(Window(), SW_HIDE);
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wparam) == status_bar_) {
        SetCursor(LoadCursorW(ResourceModule(), MAKEINTRESOURCEW(IDC_POINTING_HAND)));
        return TRUE;
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item && item->hwndItem == status_bar_) {
        if (item->itemID == 0) {
          DrawStatusText(*item);
        } else {
          DrawCreditText(*item);
        }
      }
      break;
    }
    case WM_ERASEBKGND:
      if (DrawsDark() && face_brush_) {
        RECT client{};
        GetClientRect(Window(), &client);
        FillRect(reinterpret_cast<HDC>(wparam), &client, face_brush_);
        return 1;
      }
      break;
    case WM_SETTINGCHANGE: {
      const auto* area = reinterpret_cast<const wchar_t*>(lparam);
      if ((area && lstrcmpiW(area, L"ImmersiveColorSet") == 0) || wparam == SPI_SETHIGHCONTRAST) {
        ApplyColourScheme();
        ApplyListStyles();
      }
      break;
    }
    case WM_SYSCOLORCHANGE:
      for (HWND control : {toolbar_, status_bar_, log_view_, info_view_}) SendMessageW(control, message, wparam, lparam);
      ApplyColourScheme();
      ApplyListStyles();
      break;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wparam) == ActiveView()) ShowListMenu(lparam);
      break;
    case WM_TIMER:
      if (wparam == kInfoRefreshTimer) {
        if (options_.AutoRefreshBatInfo) RefreshInfoPage(false);
      } else if (wparam == kLogEventTimer) {
        AddLogEvent(kLogTimer);
      }
      break;
    case WM_POWERBROADCAST:
      OnPowerBroadcast(wparam);
      break;
    case kUpdateStateMessage:
      update_pending_ = false;
      UpdateStatusText();
      UpdateCommandStates(nullptr);
      break;
    case kTrayCallbackMessage: {
      // A double click, or Enter on the icon, brings the window back.
      const UINT event = TrayEvent(lparam);
      if (event == WM_LBUTTONDBLCLK || event == NIN_KEYSELECT) ShowWindow(Window(), SW_SHOWNORMAL);
      tray_.OnTrayMessage(wparam, lparam);
      break;
    }
    case kFocusListMessage:
      ActiveList().SetFocus();
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), reinterpret_cast<const RECT*>(lparam));
      return 0;
    default:
      break;
  }
  if (find_message_ != 0 && message == find_message_) OnFindMessage(lparam);
  if (taskbar_created_ != 0 && message == taskbar_created_) {
    tray_.Forget();
    SyncTrayIcon();
  }
  return RouteMessage(message, wparam, lparam);
}

void MainWindow::DrawCreditText(const DRAWITEMSTRUCT& item) {
  if (DrawsDark() && face_brush_) FillRect(item.hDC, &item.rcItem, face_brush_);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, scheme_.Link);
  HGDIOBJ previous = SelectObject(item.hDC, link_font_);
  DRAWTEXTPARAMS margins{};
  margins.cbSize = sizeof(margins);
  margins.iLeftMargin = ScaleForDpi(5, dpi_);
  RECT rect = item.rcItem;
  DrawTextExW(item.hDC, const_cast<wchar_t*>(W(credit_text_)), -1, &rect, DT_VCENTER | DT_SINGLELINE, &margins);
  SelectObject(item.hDC, previous);
  if (GetFocus() == status_bar_) DrawFocusRect(item.hDC, &item.rcItem);
}

void MainWindow::DrawStatusText(const DRAWITEMSTRUCT& item) {
  if (face_brush_) FillRect(item.hDC, &item.rcItem, face_brush_);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, scheme_.FaceText);
  RECT rect = item.rcItem;
  rect.left += ScaleForDpi(2, dpi_);
  DrawTextW(item.hDC, W(status_text_), -1, &rect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void MainWindow::ApplyColourScheme() {
  const ColourEnvironment environment = ReadColourEnvironment();
  const bool had_colours = scheme_.SetsControlColours;
  const bool was_dark = DrawsDark();
  scheme_ = SchemeFor(ChooseColourMode(DarkModeChoiceFrom(options_.DarkMode), environment.AppsDark,
                                       environment.HighContrast),
                      environment.Colours);
  const bool dark = DrawsDark();
  // A light window that never was dark leaves the title bar alone.
  if (dark || title_bar_dark_) {
    SetDarkTitleBar(Window(), dark);
    title_bar_dark_ = dark;
  }
  if (face_brush_) DeleteObject(face_brush_);
  face_brush_ = CreateSolidBrush(scheme_.Face);
  if (scheme_.SetsControlColours || had_colours) {
    for (HWND view : {log_view_, info_view_}) {
      SendMessageW(view, LVM_SETBKCOLOR, 0, scheme_.Window);
      SendMessageW(view, LVM_SETTEXTBKCOLOR, 0, scheme_.Window);
      SendMessageW(view, LVM_SETTEXTCOLOR, 0, scheme_.Text);
    }
  }
  if (dark != was_dark) {
    // The dark styles give the scroll bars and headers their dark look.
    for (HWND view : {log_view_, info_view_}) {
      SetControlTheme(view, dark ? L"DarkMode_Explorer" : nullptr);
      SetControlTheme(reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0)),
                      dark ? L"DarkMode_ItemsView" : nullptr);
    }
    // A themed status bar ignores its background colour: unthemed while dark.
    SetControlTheme(status_bar_, dark ? L"" : nullptr);
    SendMessageW(status_bar_, SB_SETBKCOLOR, 0, dark ? scheme_.Face : CLR_DEFAULT);
    UpdateStatusText();
  }
  // The strip's silver was made the button face at loading: masked out instead.
  if (dark && !toolbar_images_) SetToolbarImages();
  RedrawWindow(Window(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT MainWindow::OnToolbarCustomDraw(NMTBCUSTOMDRAW& draw) {
  if (!DrawsDark()) return CDRF_DODEFAULT;
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREERASE:
      FillRect(draw.nmcd.hdc, &draw.nmcd.rc, face_brush_);
      return CDRF_SKIPDEFAULT;
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      draw.clrText = scheme_.FaceText;
      draw.clrBtnFace = scheme_.Face;
      draw.clrBtnHighlight = RGB(0x50, 0x50, 0x50);
      draw.clrHighlightHotTrack = RGB(0x45, 0x45, 0x45);
      return TBCDRF_USECDCOLORS | TBCDRF_HILITEHOTTRACK;
    default:
      return CDRF_DODEFAULT;
  }
}

void MainWindow::OnPowerBroadcast(WPARAM event) {
  switch (event) {
    case PBT_APMSUSPEND:
      resume_logged_ = false;
      if (options_.LogSuspend) {
        AddLogEvent(kLogSuspend);
        StopTimers();
      }
      break;
    case PBT_APMRESUMECRITICAL:
      OnResume(kLogResumeCritical, options_.LogResumeCritical);
      break;
    case PBT_APMRESUMESUSPEND:
    case PBT_APMRESUMEAUTOMATIC:  // the only one when no user woke the machine
      OnResume(kLogResume, options_.LogResume);
      break;
    case PBT_APMBATTERYLOW:  // older systems only; the watch covers the others
      if (options_.LogLowBattery) AddLogEvent(kLogLowBattery);
      low_battery_.MarkTold(state_.Info.Batteries().Current);
      break;
    case PBT_APMPOWERSTATUSCHANGE:
      RefreshInfoPage(false);
      break;
    default:
      break;
  }
}

void MainWindow::OnResume(std::int32_t type, std::int32_t gate) {
  // Rates from before the sleep say nothing about the machine now.
  state_.Info.NoteResume();
  if (!resume_logged_) {
    resume_logged_ = true;
    if (gate) AddLogEvent(type);
  }
  // Whatever the log gates say: the refresh and the timed log never stop silently.
  RestartTimers();
}

void MainWindow::WatchForLowBattery() {
  if (low_battery_.Update(state_.Info.Batteries().Current) && options_.LogLowBattery) AddLogEvent(kLogLowBattery);
}

void MainWindow::OnFindMessage(LPARAM lparam) {
  const auto* request = reinterpret_cast<const FINDREPLACEW*>(lparam);
  if (!request) return;
  if (request->Flags & FR_FINDNEXT) {
    const FindRequest find = FindRequestFrom(*request);
    // The list offers what was typed again when Find opens next time.
    ActiveList().Find().SearchText = find.SearchText;
    ActiveList().FindNext(find);
  } else if (request->Flags & FR_DIALOGTERM) {
    ForgetFindDialog();
    ActiveList().SetFocus();
  }
}

void MainWindow::OnDestroy() {
  if (torn_down_) return;
  StopTimers();
  // Only the report this run wrote: a file of the user's own by that name stays.
  if (report_written_) DeleteFileW(W(report_path_));
  SaveSettings();
  state_.Log.ReleaseItems();
  state_.Info.ReleaseItems();
  torn_down_ = true;
  PostQuitMessage(0);
}

bool MainWindow::OnQueryEndSession() {
  // Only the settings: the session may yet go on, and the program with it.
  SaveSettings();
  return true;
}

void MainWindow::SaveSettings() {
  state_.Placement = CaptureWindowPlacement(Window());
  ExchangeSettings(state_, SettingsStore::Direction::Save);
}

void MainWindow::UpdateStatusText() {
  ItemList& list = ActiveList();
  Text text = StatusPart(4, list.RowCount());
  const int selected = list.SelectedCount();
  if (selected > 0) text += StatusPart(5, selected);
  status_text_ = text;
  if (!status_bar_) return;
  if (DrawsDark()) {
    // The bar would draw its text black: dark mode draws it itself.
    SendMessageW(status_bar_, SB_SETTEXTW, 0 | SBT_OWNERDRAW, 0);
  } else {
    SendMessageW(status_bar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(W(text)));
  }
}

void MainWindow::ApplyListStyles() {
  const ListLook look{options_.ShowGridLines != 0, options_.ShowInfoTip != 0, options_.MarkOddEvenRows != 0,
                      scheme_.OddRowText, scheme_.OddRowBack};
  for (ItemList* list : BothLists()) list->SetLook(look);
}

void MainWindow::ShowActiveView() {
  const bool info = options_.DisplayMode == 1;
  ShowWindow(log_view_, info ? SW_HIDE : SW_SHOW);
  ShowWindow(info_view_, info ? SW_SHOW : SW_HIDE);
  ActiveList().SetFocus();
}

void MainWindow::RefreshInfoPage(bool full) {
  state_.Info.Populate();
  if (full) {
    state_.Info.Refresh(true);
    state_.Info.ShowSecondValueColumn();
  } else {
    state_.Info.RefreshRows();
  }
  UpdateTrayTip();
  // At creation the start-up event comes first.
  if (Created()) WatchForLowBattery();
}

void MainWindow::StopTimers() {
  KillTimer(Window(), kInfoRefreshTimer);
  KillTimer(Window(), kLogEventTimer);
  info_timer_on_ = log_timer_on_ = false;
}

void MainWindow::RestartTimers() {
  // A negative interval from a hand-edited file counts as 0: no timer.
  KillTimer(Window(), kInfoRefreshTimer);
  info_timer_on_ = options_.BatInfoRefreshTime > 0 &&
                   SetTimer(Window(), kInfoRefreshTimer, TimerInterval(options_.BatInfoRefreshTime), nullptr);
  KillTimer(Window(), kLogEventTimer);
  log_timer_on_ =
      options_.LogInfoTime > 0 && SetTimer(Window(), kLogEventTimer, TimerInterval(options_.LogInfoTime), nullptr);
}

void MainWindow::AddLogEvent(std::int32_t type) {
  if (!options_.AutoUpdateLog) return;
  state_.Log.AddLogEntries(type);
  if (options_.AutoScrollDown) {
    SendMessageW(log_view_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(state_.Log.RowCount() - 1), FALSE);
  }
  // The item count on the status bar follows the new rows.
  RequestStateUpdate();
}

void MainWindow::RequestStateUpdate() {
  if (update_pending_) return;
  update_pending_ = true;
  PostMessageW(Window(), kUpdateStateMessage, 0, 0);
}

void MainWindow::UpdateTrayTip() {
  if (!options_.TrayIcon) return;
  const Text& summary = state_.Info.BatterySummary();
  tray_.SetTip(summary.empty() ? TextView(u"Ohmbrook") : TextView(summary));
}

void MainWindow::SyncTrayIcon() {
  if (options_.TrayIcon) {
    tray_.SetIcon(tray_image_);
    UpdateTrayTip();
    // Never neither a window nor an icon: a refused icon shows the hidden window.
    if (!tray_.Added() && Created() && !IsWindowVisible(Window())) ShowWindow(Window(), SW_SHOWNORMAL);
  } else {
    tray_.Remove();
  }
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
