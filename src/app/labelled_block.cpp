/*
 * Formats decimals by integer arithmetic and lays out labelled lines in two passes, one to find
 * the widest label and one to append the text.
 */
#include "app/labelled_block.h"

#include <algorithm>

#include "battery/battery_set.h"
#include "lang/load_text.h"

namespace ohm {

// Works on a scaled integer: 12.0625 with 2 decimals becomes 1206, split into 12 and 6, and the 6
// is padded to give 12.06.
Text Decimal(double value, int decimals) {
  double scale = 1.0;
  for (int i = 0; i < decimals; ++i) scale *= 10.0;
  const std::int64_t scaled = RoundHalfUp(value * scale);
  const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
  const auto whole = static_cast<std::int64_t>(scale);
  Text text = scaled < 0 ? u"-" : u"";
  text += DecimalText(magnitude / whole);
  if (decimals > 0) {
    Text fraction = DecimalText(magnitude % whole);
    text += u'.';
    text.append(static_cast<std::size_t>(decimals) - fraction.size(), u'0');
    text += fraction;
  }
  return text;
}

void Block::Write() {
  std::size_t width = 0;
  for (const Line& line : lines_) width = std::max(width, TextView(LoadText(line.Label)).size());
  for (const Line& line : lines_) {
    TextView label = LoadText(line.Label);
    out_ += u"  ";
    out_ += label;
    out_ += u':';
    // With a widest label of 9, a label of 4 gets 6 blanks and the widest gets 1.
    out_.append(width - label.size() + 1, u' ');
    out_ += line.Value;
    out_ += u'\n';
  }
}

}  // namespace ohm
