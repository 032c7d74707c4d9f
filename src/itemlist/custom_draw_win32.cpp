/*
 * Copies a list view's custom-draw notification into a CustomDrawRecord, lets the list answer it,
 * and writes both colours back, since the control paints with those in its own structure.
 */
#include "itemlist/custom_draw_win32.h"

namespace ohm {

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
  return static_cast<LRESULT>(result);
}

}  // namespace ohm
