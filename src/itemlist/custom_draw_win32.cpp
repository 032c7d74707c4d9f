#include "itemlist/custom_draw_win32.h"

#include "gui/dialog_colours_win32.h"

namespace ohm {

namespace {

// The grey of a selection the list shows without focus, in dark mode.
constexpr COLORREF kDarkUnfocusedSelection = RGB(0x4A, 0x4A, 0x4A);

}  // namespace

LRESULT ForwardCustomDraw(ItemList& list, NMLVCUSTOMDRAW& draw) {
  CustomDrawRecord record;
  record.Stage = draw.nmcd.dwDrawStage;
  record.Row = static_cast<int>(draw.nmcd.dwItemSpec);
  record.Param = static_cast<std::intptr_t>(draw.nmcd.lItemlParam);
  record.SubItem = draw.iSubItem;
  record.TextColour = draw.clrText;
  record.BackgroundColour = draw.clrTextBk;
  const std::uint32_t result = list.OnCustomDraw(record);
  draw.clrText = record.TextColour;
  draw.clrTextBk = record.BackgroundColour;
  // Without focus the list paints a selection in the light button face: in
  // dark mode the row is drawn as unselected, in a grey of its own.
  if ((draw.nmcd.dwDrawStage & CDDS_ITEMPREPAINT) == CDDS_ITEMPREPAINT && (draw.nmcd.uItemState & CDIS_SELECTED) &&
      ProgramDark() && GetFocus() != draw.nmcd.hdr.hwndFrom) {
    draw.nmcd.uItemState &= ~CDIS_SELECTED;
    draw.clrText = ProgramScheme().Text;
    draw.clrTextBk = kDarkUnfocusedSelection;
  }
  return static_cast<LRESULT>(result);
}

}  // namespace ohm
