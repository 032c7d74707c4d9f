/*
 * Builds a toolbar from button specs and a bitmap strip, then changes its images, button states
 * and dark colours through messages to the control. Create must come first, because the other
 * calls that send messages use the handle it stores. CustomDraw keeps no state: the caller passes
 * scheme, brush and mode with each notification.
 */
#include "gui/toolbar_win32.h"

#include <vector>

#include "lang/translate_win32.h"

namespace ohm {

HWND ToolbarControl::Create(HWND parent, int id, int strip_id, int image_count, std::span<const ToolbarButtonSpec> buttons) {
  auto strip = static_cast<HBITMAP>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(strip_id), IMAGE_BITMAP, 0, 0,
                                               LR_SHARED | LR_LOADMAP3DCOLORS | LR_DEFAULTSIZE | LR_LOADTRANSPARENT));
  std::vector<TBBUTTON> made(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    made[i].iBitmap = buttons[i].Image;
    made[i].idCommand = buttons[i].Command;
    made[i].fsState = TBSTATE_ENABLED;
    made[i].fsStyle = buttons[i].Style;
  }
  // With a null module, the bitmap argument is taken as a bitmap handle instead of a resource
  // number.
  toolbar_ = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, id,
                             image_count, nullptr, reinterpret_cast<UINT_PTR>(strip), made.data(),
                             static_cast<int>(made.size()), 16, 16, 16 * image_count, 16, sizeof(TBBUTTON));
  return toolbar_;
}

void ToolbarControl::SetImages(HIMAGELIST images, int size) {
  if (!images) return;
  SendMessageW(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(size, size));
  SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  // The button is 7 pixels larger than its image each way: 16-pixel images get 23-pixel buttons.
  SendMessageW(toolbar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(size + 7, size + 7));
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
}

// Reads the button's whole state and writes it back with just the given flag changed, so that its
// other flags survive.
void ToolbarControl::SetState(UINT command, BYTE flag, bool on) {
  const LRESULT state = SendMessageW(toolbar_, TB_GETSTATE, command, 0);
  if (state == -1) return;  // no such button
  const BYTE updated = on ? static_cast<BYTE>(state | flag) : static_cast<BYTE>(state & ~flag);
  SendMessageW(toolbar_, TB_SETSTATE, command, MAKELPARAM(updated, 0));
}

HWND ToolbarControl::Tooltips() const { return reinterpret_cast<HWND>(SendMessageW(toolbar_, TB_GETTOOLTIPS, 0, 0)); }

LRESULT ToolbarControl::CustomDraw(NMTBCUSTOMDRAW& draw, const ColourScheme& scheme, HBRUSH face, bool dark) const {
  if (!dark) return CDRF_DODEFAULT;
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREERASE:
      FillRect(draw.nmcd.hdc, &draw.nmcd.rc, face);
      // Skipping the default keeps the control from erasing over the fill.
      return CDRF_SKIPDEFAULT;
    case CDDS_PREPAINT:
      // Without this answer the control sends no item stage, and the colours below would not be
      // set.
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      draw.clrText = scheme.FaceText;
      draw.clrBtnFace = scheme.Face;
      draw.clrBtnHighlight = RGB(0x50, 0x50, 0x50);
      draw.clrHighlightHotTrack = RGB(0x45, 0x45, 0x45);
      // The control still draws the button itself, but with the colours filled in above.
      return TBCDRF_USECDCOLORS | TBCDRF_HILITEHOTTRACK;
    default:
      return CDRF_DODEFAULT;
  }
}

}  // namespace ohm
