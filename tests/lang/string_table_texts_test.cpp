// The built-in texts are clean: the separators around a text come from the
// code that composes it, so a text has no blank at an end, no double blank and
// no blank before ? ! or :.
#include <gtest/gtest.h>

#include "core/text.h"
#include "lang/string_table.h"

namespace ohm {
namespace {

const char* Fault(TextView text) {
  if (text.empty()) return nullptr;
  if (text.front() == u' ' || text.back() == u' ') return "a blank at an end";
  if (text.find(u"  ") != TextView::npos) return "a double blank";
  for (TextView mark : {u" ?", u" !", u" :"}) {
    if (text.find(mark) != TextView::npos) return "a blank before a mark";
  }
  return nullptr;
}

TEST(StringTableTexts, NoStrayBlanks) {
  for (const StringEntry& entry : StringTable()) {
    const char* fault = Fault(entry.Text);
    EXPECT_EQ(fault, nullptr) << entry.Id << " has " << fault;
  }
}

// The check itself, on the faults that the table once had.
TEST(StringTableTexts, TheCheckFindsEachFault) {
  const struct {
    TextView text;
    bool faulty;
  } cases[] = {
      {u"Chemistry ", true},
      {u" Chemistry", true},
      {u"Total  time", true},
      {u"clear the battery log ?", true},
      {u"Exception !", true},
      {u"Usage :", true},
      {u"Usage: Ohmbrook [options]", false},
      {u"%d%% left, %s remaining", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Fault(c.text) != nullptr, c.faulty) << ToUtf8(c.text);
}

}  // namespace
}  // namespace ohm
