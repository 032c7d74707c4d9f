#include "gui/file_filter.h"

#include "core/format.h"

namespace ohm {

Text BuildFileFilter(std::span<const FileFilterEntry> entries) {
  Text out;
  char16_t display[kLineChars];
  for (const FileFilterEntry& entry : entries) {
    const std::size_t length = FormatInto(display, kLineChars, u"%s (%s)", entry.Name, entry.Pattern);
    // The display text, the pattern, their two zeros and the closing zero.
    const std::size_t needed = length + entry.Pattern.size() + 3;
    if (needed > kFileFilterChars - out.size()) break;
    out.append(display, length);
    out += u'\0';
    out += entry.Pattern;
    out += u'\0';
  }
  out += u'\0';
  return out;
}

}  // namespace ohm
