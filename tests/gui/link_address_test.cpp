/*
 * Checks which addresses a link may open: web and mail addresses that begin with their scheme, and
 * nothing that names a file, a program or a script.
 */
#include <gtest/gtest.h>

#include "gui/link_address.h"

namespace ohm {
namespace {

TEST(LinkAddressTest, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char16_t* address;
    bool opened;
  };
  // The scheme is matched without regard to case, must stand at the very start and needs something
  // after it. Blanks and line ends are refused anywhere, so the address stays a single word when
  // it is handed on.
  const Case cases[] = {
      {u"http://translator.example", true},
      {u"https://translator.example/page?x=1", true},
      {u"HTTPS://EXAMPLE.ORG", true},
      {u"mailto:someone@example.org", true},
      {u"MailTo:someone@example.org", true},
      {u"", false},
      {u"http://", false},
      {u"mailto:", false},
      {u"file:///C:/Windows/System32/calc.exe", false},
      {u"C:\\Windows\\System32\\cmd.exe", false},
      {u"calc.exe", false},
      {u"javascript:alert(1)", false},
      {u"www.example.org", false},
      {u"httpx://example.org", false},
      {u" http://example.org", false},
      {u"http://example.org\" --some-switch", false},
      {u"http://example.org more", false},
      {u"http://example.org\n", false},
      {u"\\\\server\\share\\run.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebOrMailAddress(c.address), c.opened) << ToUtf8(c.address);
}

}  // namespace
}  // namespace ohm
