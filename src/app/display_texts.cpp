/*
 * Holds three texts scrambled at compile time; each getter returns a fresh readable copy.
 */
#include "app/display_texts.h"

#include "res/version.h"

namespace ohm {

namespace {
constexpr auto kCredit = Scramble(u"Ohmbrook on the web");
constexpr auto kAbout = Scramble(u"Ohmbrook " OHM_VERSION_TEXT " watches your batteries and keeps their log.");
constexpr auto kAddress = Scramble(u"https://ohmbrook.example/");
}  // namespace

Text Unscramble(std::span<const char16_t> units) {
  Text text;
  // Longer input is cut to kNameChars - 1 units.
  const std::size_t count = units.size() < kNameChars ? units.size() : kNameChars - 1;
  text.reserve(count);
  // The second XOR undoes the first: 'O' is 0x4F, stored as 0x15, and 0x15 ^ 0x5A is 0x4F again.
  for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char16_t>(units[i] ^ kScrambleKey));
  return text;
}

Text CreditText() { return Unscramble(kCredit); }
Text AboutText() { return Unscramble(kAbout); }
Text WebAddress() { return Unscramble(kAddress); }

}  // namespace ohm
