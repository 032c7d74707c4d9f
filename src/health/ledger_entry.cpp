/*
 * Compares battery identities part by part, exactly as stored, so both sides need the trimming
 * done here when an identity is built.
 */
#include "health/ledger_entry.h"

#include "core/text_utils.h"

namespace ohm {

bool SameIdentity(const BatteryIdentity& a, const BatteryIdentity& b) {
  return a.Manufacturer == b.Manufacturer && a.Name == b.Name && a.Serial == b.Serial;
}

BatteryIdentity MakeIdentity(TextView manufacturer, TextView name, TextView serial) {
  return {Text(TrimWhitespace(manufacturer)), Text(TrimWhitespace(name)), Text(TrimWhitespace(serial))};
}

}  // namespace ohm
