/*
 * Checks an address in two steps, first its scheme and then each character.
 */
#include "gui/link_address.h"

namespace ohm {

namespace {

bool StartsWithNoCase(TextView text, TextView prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool IsWebOrMailAddress(TextView address) {
  std::size_t scheme = 0;
  for (TextView prefix : {TextView(u"http://"), TextView(u"https://"), TextView(u"mailto:")}) {
    if (StartsWithNoCase(address, prefix)) scheme = prefix.size();
  }
  // No known scheme, or nothing after it: "mailto:" alone has 7 characters, all of them scheme.
  if (scheme == 0 || address.size() == scheme) return false;
  for (char16_t c : address) {
    if (c <= u' ' || c == 0x7F || c == u'"') return false;
  }
  return true;
}

}  // namespace ohm
