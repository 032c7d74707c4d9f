#include "platform/config_home.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace ohm {
namespace {

TEST(ConfigHomeTest, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char16_t* folder;
  };
  const Case cases[] = {
      {"/x/config", "/home/u", u"/x/config"},
      {"/x/config//", "/home/u", u"/x/config"},
      {nullptr, "/home/u", u"/home/u/.config"},
      {"", "/home/u/", u"/home/u/.config"},
      {"relative/config", "/home/u", u"/home/u/.config"},  // not absolute: ignored
      {nullptr, "/", u"/.config"},
      {nullptr, nullptr, u""},
      {nullptr, "", u""},
      {"", "home/u", u""},  // a relative HOME names no folder either
      {"/", "/home/u", u"/"},
      {"/x/caf\xC3\xA9", nullptr, u"/x/caf\u00E9"},
      {"/x/\xE9t\xE9", nullptr, u"/x/\xDCE9t\xDCE9"},  // bytes that are no UTF-8 stay those bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XdgConfigHome(c.xdg, c.home), Text(c.folder))
        << (c.xdg ? c.xdg : "(null)") << " " << (c.home ? c.home : "(null)");
  }
  // The state folder by the same rules, under .local/state.
  EXPECT_EQ(XdgStateHome(nullptr, "/home/u/"), u"/home/u/.local/state");
  EXPECT_EQ(XdgStateHome("relative", "/home/u"), u"/home/u/.local/state");
  EXPECT_EQ(XdgStateHome("/x/state/", "/home/u"), u"/x/state");
  EXPECT_EQ(XdgStateHome(nullptr, "home/u"), u"");
}

}  // namespace
}  // namespace ohm
