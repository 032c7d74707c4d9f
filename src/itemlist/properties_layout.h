// The arithmetic of the properties dialog's form: a label and a value box per
// column, the labels as wide as the widest title, the dialog fitted to the rows.
#pragma once

namespace ohm {

// Pixels in the dialog's client area (or on screen, for the window rectangle).
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

struct PropertiesRows {
  PixelRect Label;  // of the first row
  PixelRect Value;  // of the first row
  int Step = 0;     // from one row to the next
  // The rectangles of a row.
  PixelRect LabelAt(int row) const { return Shifted(Label, row * Step); }
  PixelRect ValueAt(int row) const { return Shifted(Value, row * Step); }

 private:
  static PixelRect Shifted(PixelRect r, int dy) { return {r.Left, r.Top + dy, r.Right, r.Bottom + dy}; }
};

inline constexpr int kLabelMargin = 10;

// From the two hidden template controls. With the widest title known (not
// negative) the labels take that width plus 10 and the value boxes give up
// the difference on their left, so that their right edge stays; the boxes are
// `height_factor` template heights tall, and `gap` pixels part two rows.
PropertiesRows PlanPropertiesRows(PixelRect label, PixelRect value, int widest_title, int height_factor,
                                  int gap);

struct PixelSize {
  int Width = 0;
  int Height = 0;
};

// The dialog's new outer size: the non-client part, the OK button, the rows
// (`rows_height`, the sum of their steps) and 21 pixels (at 96 DPI; scaled to `dpi`).
PixelSize FitPropertiesDialog(PixelRect window, PixelRect client, PixelRect ok_button, int rows_height,
                              int dpi = 96);
// The OK button under the rows, 5 pixels (at 96 DPI) above the bottom of the new client area.
PixelRect PlaceOkButton(PixelRect ok_button, int client_height, int dpi = 96);

}  // namespace ohm
