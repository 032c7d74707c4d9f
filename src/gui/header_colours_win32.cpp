#include "gui/header_colours_win32.h"

#include <commctrl.h>

#include "core/dpi_scale.h"
#include "gui/dialog_colours_win32.h"
#include "gui/dpi_win32.h"
#include "gui/window_utils_win32.h"

namespace ohm {

namespace {

constexpr UINT_PTR kHeaderSubclassId = 0x4844;  // "HD"
constexpr COLORREF kPressedFace = RGB(0x45, 0x45, 0x45);
constexpr COLORREF kHotFace = RGB(0x38, 0x38, 0x38);
constexpr COLORREF kDivider = RGB(0x50, 0x50, 0x50);

// The pointed triangle of a sort arrow, centred in the box.
void DrawArrow(HDC dc, const RECT& box, bool up, int half, COLORREF colour) {
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const int tip = up ? cy - half / 2 : cy + half / 2;
  const int base = up ? cy + half / 2 : cy - half / 2;
  const POINT points[3] = {{cx - half, base}, {cx + half, base}, {cx, tip}};
  SetDCBrushColor(dc, colour);
  SetDCPenColor(dc, colour);
  HGDIOBJ brush = SelectObject(dc, GetStockObject(DC_BRUSH));
  HGDIOBJ pen = SelectObject(dc, GetStockObject(DC_PEN));
  Polygon(dc, points, 3);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
}

LRESULT DrawHeaderItem(HWND header, NMCUSTOMDRAW& draw) {
  const ColourScheme& scheme = ProgramScheme();
  HDC dc = draw.hdc;
  RECT rect = draw.rc;
  const COLORREF face = (draw.uItemState & CDIS_SELECTED) ? kPressedFace
                        : (draw.uItemState & CDIS_HOT)    ? kHotFace
                                                          : scheme.Face;
  FillSolid(dc, rect, face);
  RECT divider{rect.right - 1, rect.top, rect.right, rect.bottom};
  FillSolid(dc, divider, kDivider);

  wchar_t text[128] = {};
  HDITEMW item{};
  item.mask = HDI_FORMAT | HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = 128;
  SendMessageW(header, HDM_GETITEMW, draw.dwItemSpec, reinterpret_cast<LPARAM>(&item));
  const int dpi = WindowDpi(header);
  const int pad = ScaleForDpi(6, dpi);
  rect.left += pad;
  rect.right -= pad;
  if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
    const int half = ScaleForDpi(4, dpi);
    RECT arrow{rect.right - 2 * half, rect.top, rect.right, rect.bottom};
    DrawArrow(dc, arrow, (item.fmt & HDF_SORTUP) != 0, half, scheme.Text);
    rect.right = arrow.left - pad;
  }
  const UINT align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                     : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                  : DT_LEFT;
  SetTextColor(dc, scheme.Text);
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, -1, &rect, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  return CDRF_SKIPDEFAULT;
}

// The part of the header right of its last item.
void FillBeyondItems(HWND header, HDC dc) {
  RECT client{};
  GetClientRect(header, &client);
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  if (count > 0) {
    const auto last = SendMessageW(header, HDM_ORDERTOINDEX, static_cast<WPARAM>(count - 1), 0);
    RECT item{};
    if (SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&item)))
      client.left = item.right;
  }
  if (client.left < client.right) FillSolid(dc, client, ProgramScheme().Face);
}

LRESULT CALLBACK ListProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NOTIFY && ProgramDark() && lparam) {
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lparam);
    HWND header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
    if (draw->hdr.code == NM_CUSTOMDRAW && draw->hdr.hwndFrom == header && header) {
      switch (draw->dwDrawStage) {
        case CDDS_PREPAINT:
          return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT:
          return DrawHeaderItem(header, *draw);
        case CDDS_POSTPAINT:
          FillBeyondItems(header, draw->hdc);
          return CDRF_DODEFAULT;
        default:
          return CDRF_DODEFAULT;
      }
    }
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(view, ListProcedure, kHeaderSubclassId);
  return DefSubclassProc(view, message, wparam, lparam);
}

}  // namespace

void FollowSchemeInHeader(HWND list_view) {
  if (list_view) SetWindowSubclass(list_view, ListProcedure, kHeaderSubclassId, 0);
}

}  // namespace ohm
