#include "gui/metrics_change.h"

namespace ohm {

namespace {

bool EqualsIgnoringCase(const char16_t* text, const char16_t* ascii) {
  for (; *text && *ascii; ++text, ++ascii) {
    char16_t c = *text;
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    char16_t d = *ascii;
    if (d >= u'A' && d <= u'Z') d = static_cast<char16_t>(d - u'A' + u'a');
    if (c != d) return false;
  }
  return *text == *ascii;
}

}  // namespace

bool ChangesMessageFont(std::uint32_t action, const char16_t* area) {
  if (action == kSetNonClientMetrics) return true;
  // The registry's key of the metrics, as some settings programs broadcast it.
  if (area && EqualsIgnoringCase(area, u"WindowMetrics")) return true;
  // A notice that names nothing may be about anything, fonts among it.
  return action == 0 && (!area || !*area);
}

}  // namespace ohm
