#include "itemlist/properties_dialog_win32.h"

#include <algorithm>

#include "core/dpi_scale.h"
#include "gui/colour_mode_win32.h"
#include "gui/dialog_colours_win32.h"
#include "gui/control_utils_win32.h"
#include "gui/dpi_win32.h"
#include "gui/window_utils_win32.h"
#include "itemlist/properties_layout.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

// Bounds a caption including its colon: 254 characters of the title and the colon.
constexpr std::size_t kLabelChars = 255;

PixelRect ToPixels(const RECT& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

// The control's rectangle in the dialog's client coordinates.
PixelRect ClientRectOf(HWND dialog, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // Converts from screen to client coordinates, treating the rectangle as its two corner points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return ToPixels(r);
}

// The look and place of a pattern control, copied to the rows so that the dialog resource decides
// their style.
struct ControlTemplate {
  DWORD Style = 0;
  DWORD ExStyle = 0;
  PixelRect Rect;
};

ControlTemplate ReadTemplate(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return {static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)),
          static_cast<DWORD>(GetWindowLongW(control, GWL_EXSTYLE)), ClientRectOf(dialog, control)};
}

// WS_VISIBLE is added so that the row shows even if its pattern control is hidden. Being a child
// of the dialog comes from the copied style.
HWND CreateRowControl(HWND dialog, const wchar_t* window_class, const ControlTemplate& shape, const PixelRect& at) {
  return CreateWindowExW(shape.ExStyle, window_class, L"", shape.Style | WS_VISIBLE, at.Left, at.Top, at.Width(),
                         at.Height(), dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

PropertiesDialog::PropertiesDialog(const ListItem& item, ItemList& list, int row_height_factor, int row_gap)
    : ExchangeDialog(IDD_PROPERTIES),
      item_(item),
      list_(list),
      row_height_factor_(row_height_factor),
      row_gap_(row_gap) {}

INT_PTR PropertiesDialog::DialogProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      high_contrast_ = ReadColourEnvironment().HighContrast;
      LayoutRows();
      CenterWindow(Window());
      break;
    case WM_CTLCOLORSTATIC:  // what read-only edit boxes send
    case WM_CTLCOLOREDIT:
      if (IsEditControl(reinterpret_cast<HWND>(lparam))) {
        auto dc = reinterpret_cast<HDC>(wparam);
        SetBkMode(dc, TRANSPARENT);
        // Dark: the text-box colours of every dialog, not the white page.
        if (HBRUSH dark = DialogControlColours(WM_CTLCOLOREDIT, dc)) return reinterpret_cast<INT_PTR>(dark);
        if (high_contrast_) {
          SetBkColor(dc, GetSysColor(COLOR_WINDOW));
          SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
          return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
        }
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, kValueTextColour);
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      }
      break;
    default:
      break;
  }
  return RouteDialogMessage(message, wparam, lparam);
}

void PropertiesDialog::LayoutRows() {
  HWND dialog = Window();
  const ControlTemplate label = ReadTemplate(dialog, IDC_PROPS_LABEL_TEMPLATE);
  const ControlTemplate value = ReadTemplate(dialog, IDC_PROPS_VALUE_TEMPLATE);

  // The rows draw in the dialog's own font, and are measured in it.
  auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  // Stays -1 when no device context can be had, which tells the planner that nothing was measured,
  // as distinct from 0 for empty titles.
  int widest = -1;
  if (HDC dc = GetDC(dialog)) {
    // Without the dialog's font in the context, the extents would belong to another font. The
    // previous one goes back before the context is released.
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    widest = 0;
    for (int i = 0; i < list_.ColumnCount(); ++i) {
      const Text title(list_.Column(i).Title);
      SIZE extent{};
      if (GetTextExtentPoint32W(dc, W(title), static_cast<int>(title.size()), &extent))
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    if (previous) SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
  }
  // The templates scale with the dialog's font; the pixel gaps scale with its DPI.
  const int dpi = WindowDpi(dialog);
  const PropertiesRows rows =
      PlanPropertiesRows(label.Rect, value.Rect, widest, row_height_factor_, ScaleForDpi(row_gap_, dpi));

  // One buffer serves all rows: SetWindowTextW copies each value into its box before the next
  // GetText may overwrite it.
  std::span<char16_t> buffer = list_.WorkBuffer(0);
  for (int i = 0; i < list_.ColumnCount(); ++i) {
    // Called before the row's two controls exist.
    OnRowCreated(i);
    HWND label_box = CreateRowControl(dialog, L"STATIC", label, rows.LabelAt(i));
    HWND value_box = CreateRowControl(dialog, L"EDIT", value, rows.ValueAt(i));
    // Controls made with CreateWindowExW do not take over the dialog's font by themselves.
    for (HWND box : {label_box, value_box}) SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // A 300-character title is cut to 254, so the caption with its colon has 255.
    Text caption = Text(list_.Column(i).Title).substr(0, kLabelChars - 1) + u":";
    SetWindowTextW(label_box, W(caption));
    if (!buffer.empty()) SetWindowTextW(value_box, W(item_.GetText(i, buffer)));
  }

  HWND ok = GetDlgItem(dialog, IDOK);
  // Measured before the resize, so that the fitting and the placing both start from the button's
  // original rectangle.
  const PixelRect button = ClientRectOf(dialog, ok);
  RECT client{};
  RECT frame{};
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &frame);
  const PixelSize size =
      FitPropertiesDialog(ToPixels(frame), ToPixels(client), button, list_.ColumnCount() * rows.Step, dpi);
  // The zeros are not a position: SWP_NOMOVE keeps the window where it is.
  SetWindowPos(dialog, nullptr, 0, 0, size.Width, size.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
  // Read again because the button is placed by the client height after the resize.
  GetClientRect(dialog, &client);
  const PixelRect placed = PlaceOkButton(button, client.bottom - client.top, dpi);
  SetWindowPos(ok, nullptr, placed.Left, placed.Top, placed.Width(), placed.Height(),
               SWP_NOZORDER | SWP_NOOWNERZORDER);
}

}  // namespace ohm
