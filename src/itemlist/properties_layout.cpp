/*
 * Plans the form in plain pixel arithmetic on copies of the rectangles, touching no window; the
 * first row's plan supplies the step by which the later rows are shifted.
 */
#include "itemlist/properties_layout.h"

#include "core/dpi_scale.h"

namespace ohm {

PropertiesRows PlanPropertiesRows(PixelRect label, PixelRect value, int widest_title, int height_factor,
                                  int gap) {
  if (widest_title >= 0) {
    const int width = widest_title + kLabelMargin;
    // Reads the label's old width, so label.Right may change only afterwards: a label 80 wide and
    // a widest title of 110 move this edge by 40.
    value.Left += width - label.Width();
    if (value.Left > value.Right) value.Left = value.Right;  // a title wider than the form
    label.Right = label.Left + width;
  }
  value.Bottom = value.Top + height_factor * value.Height();
  return {label, value, value.Height() + gap};
}

PixelSize FitPropertiesDialog(PixelRect window, PixelRect client, PixelRect ok_button, int rows_height, int dpi) {
  return {window.Width() + 1,
          window.Height() - client.Height() + ok_button.Height() + rows_height + ScaleForDpi(21, dpi)};
}

PixelRect PlaceOkButton(PixelRect ok_button, int client_height, int dpi) {
  const int top = client_height - ok_button.Height() - ScaleForDpi(5, dpi);
  return {ok_button.Left, top, ok_button.Right + 1, top + ok_button.Height() + 1};
}

}  // namespace ohm
