/*
 * Builds a toolbar, sizes it for its images and answers its custom-draw notifications. Create
 * comes first, since the other members send their messages to the handle it stores. The DPI is
 * only remembered until SetImages turns it into button padding. In dark mode CustomDraw fills the
 * backgrounds itself and leaves images and text to the control.
 */
#include "gui/toolbar_win32.h"

#include <vector>

#include "core/dpi_scale.h"
#include "gui/window_utils_win32.h"
#include "lang/translate_win32.h"

namespace ohm {

void LightenStrokes(HBITMAP strip) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, strip);
  RGBQUAD colours[16];
  // The count is 0 when the bitmap has no colour table to read, and the strip then stays as it is.
  const UINT count = GetDIBColorTable(dc, 0, 16, colours);
  for (UINT i = 0; i < count; ++i) {
    RGBQUAD& c = colours[i];
    if (c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0) c = RGBQUAD{128, 128, 128, 0};
    else if (c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 128) c = RGBQUAD{255, 255, 0, 0};  // blue, green, red
  }
  if (count) SetDIBColorTable(dc, 0, count, colours);
  // The strip must leave the DC before the DC is deleted; a bitmap can be selected into only one
  // DC at a time.
  SelectObject(dc, old);
  DeleteDC(dc);
}

HWND ToolbarControl::Create(HWND parent, int id, int strip_id, int image_count, std::span<const ToolbarButtonSpec> buttons) {
  // LR_SHARED leaves the bitmap to the system, so nothing here deletes it.
  auto strip = static_cast<HBITMAP>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(strip_id), IMAGE_BITMAP, 0, 0,
                                               LR_SHARED | LR_LOADMAP3DCOLORS | LR_DEFAULTSIZE | LR_LOADTRANSPARENT));
  std::vector<TBBUTTON> made(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // For a separator the control reads this field as its width in pixels, not as an image index.
    made[i].iBitmap = buttons[i].Image;
    made[i].idCommand = buttons[i].Command;
    made[i].fsState = TBSTATE_ENABLED;
    made[i].fsStyle = buttons[i].Style;
  }
  // With a null module, the next argument is taken as a bitmap handle instead of a resource id.
  // The control copies the buttons, so `made` may go when Create returns.
  toolbar_ = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, id,
                             image_count, nullptr, reinterpret_cast<UINT_PTR>(strip), made.data(),
                             static_cast<int>(made.size()), 16, 16, 16 * image_count, 16, sizeof(TBBUTTON));
  return toolbar_;
}

void ToolbarControl::SetImages(HIMAGELIST images, int size) {
  if (!images) return;
  SendMessageW(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(size, size));
  SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  // The room around the image is 7 pixels at 96 DPI, and as much larger as the DPI is.
  const int button = size + ScaleForDpi(7, dpi_);
  // At 96 DPI 16-pixel images give 23-pixel buttons; at 192 DPI 32-pixel images give 32 + 14 = 46.
  // The bar is resized last, once the button size is known.
  SendMessageW(toolbar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(button, button));
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
}

void ToolbarControl::SetState(UINT command, BYTE flag, bool on) {
  const LRESULT state = SendMessageW(toolbar_, TB_GETSTATE, command, 0);
  if (state == -1) return;  // no such button
  // TB_SETSTATE replaces the whole state, so the other flags are carried over: enabled (4) with
  // checked (1) set becomes 5, and clearing enabled from 5 leaves 1.
  const BYTE updated = on ? static_cast<BYTE>(state | flag) : static_cast<BYTE>(state & ~flag);
  SendMessageW(toolbar_, TB_SETSTATE, command, MAKELPARAM(updated, 0));
}

HWND ToolbarControl::Tooltips() const { return reinterpret_cast<HWND>(SendMessageW(toolbar_, TB_GETTOOLTIPS, 0, 0)); }

LRESULT ToolbarControl::CustomDraw(NMTBCUSTOMDRAW& draw, const ColourScheme& scheme, HBRUSH face, bool dark) const {
  if (!dark) return CDRF_DODEFAULT;
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREERASE:
      FillRect(draw.nmcd.hdc, &draw.nmcd.rc, face);
      return CDRF_SKIPDEFAULT;
    case CDDS_PREPAINT:
      // Without this answer the control would send no item stage, and the buttons would keep their
      // default look.
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      // The button's background is ours in every state: the toolbar would
      // paint a pressed or checked one in the light 3D colours.
      const UINT state = draw.nmcd.uItemState;
      // The order decides when states combine: pressed wins over checked, and checked over hot, so
      // a checked button under the mouse gets 0x48.
      const COLORREF back = (state & CDIS_SELECTED) ? RGB(0x5A, 0x5A, 0x5A)
                            : (state & CDIS_CHECKED) ? RGB(0x48, 0x48, 0x48)
                            : (state & CDIS_HOT)     ? RGB(0x3C, 0x3C, 0x3C)
                                                     : scheme.Face;
      FillSolid(draw.nmcd.hdc, draw.nmcd.rc, back);
      draw.clrText = scheme.FaceText;
      draw.clrBtnFace = back;
      draw.clrBtnHighlight = back;
      draw.clrHighlightHotTrack = back;
      // These flags keep the control from painting its own background and edges over the fill, and
      // from etching disabled images.
      return TBCDRF_USECDCOLORS | TBCDRF_NOBACKGROUND | TBCDRF_NOEDGES | TBCDRF_NOETCHEDEFFECT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

}  // namespace ohm
