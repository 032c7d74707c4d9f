#include "health/ledger_entry.h"

namespace ohm {

namespace {
TextView Trimmed(TextView text) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0; };
  std::size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}
}  // namespace

bool SameIdentity(const BatteryIdentity& a, const BatteryIdentity& b) {
  return a.Manufacturer == b.Manufacturer && a.Name == b.Name && a.Serial == b.Serial;
}

BatteryIdentity MakeIdentity(TextView manufacturer, TextView name, TextView serial) {
  return {Text(Trimmed(manufacturer)), Text(Trimmed(name)), Text(Trimmed(serial))};
}

}  // namespace ohm
