// Texts by string id, with and without a language file.
#include <string>

#include "lang/string_table.h"
#include "lang_test_support.h"

namespace ohm::test {
namespace {

using LangLoadText = LanguageTest;

TEST_F(LangLoadText, BuiltInTextsWithoutLanguageFile) {
  const char16_t* first = LoadText(1205);
  EXPECT_EQ(TextView(first), u"Current Capacity (in %)");
  EXPECT_EQ(LoadText(1205), first);  // answered from the cache
  EXPECT_EQ(TextView(LoadText(1220)), u"Total time for charging the battery (Estimated)");
  EXPECT_EQ(TextView(LoadText(1305 | UntranslatedFlag)), u"Low Battery");
  EXPECT_EQ(TextView(LoadText(3)), u"");
  EXPECT_EQ(TextView(LoadText(0x20000 + 1205)), u"");  // bits above the flag name nothing
}

TEST_F(LangLoadText, TranslationFirstUntranslatedOnRequest) {
  WriteLanguageFile("[strings]\n1205=Kapazit\xC3\xA4t (in %)\n1206=\n1001=  \n");
  LoadLanguageFileFrom(kLanguageFile);
  const char16_t* translated = LoadText(1205);
  EXPECT_EQ(TextView(translated), u"Kapazit\u00e4t (in %)");
  EXPECT_EQ(TextView(LoadText(1205 | UntranslatedFlag)), u"Current Capacity (in %)");
  EXPECT_EQ(TextView(LoadText(1206)), u"Current Capacity Value");  // empty value
  EXPECT_EQ(TextView(LoadText(1001)), u"Event Time");              // blanks only

  // Read once: a later change of the file is not seen, the pointer stays.
  WriteLanguageFile("[strings]\n1205=Other\n");
  EXPECT_EQ(LoadText(1205), translated);
  EXPECT_EQ(TextView(translated), u"Kapazit\u00e4t (in %)");
}

TEST_F(LangLoadText, MissingIdIsNotCached) {
  EXPECT_EQ(TextView(LoadText(3)), u"");
  WriteLanguageFile("[strings]\n3=Three\n");
  LoadLanguageFileFrom(kLanguageFile);
  EXPECT_EQ(TextView(LoadText(3)), u"Three");
}

TEST_F(LangLoadText, LongTranslationIsCut) {
  WriteLanguageFile("[strings]\n1205=" + std::string(5000, 'x') + "\n");
  LoadLanguageFileFrom(kLanguageFile);
  EXPECT_EQ(TextView(LoadText(1205)), Text(4095, u'x'));
}

TEST_F(LangLoadText, FormatTranslationMustKeepItsConversions) {
  struct Case {
    std::uint32_t id;
    const char* value;
    const char16_t* expected;
  };
  const Case cases[] = {
      {4, "%d Elemente", u"%d Elemente"},
      {4, "%5d Elemente", u"%5d Elemente"},  // flags and width may change
      {4, "%s Elemente", u"%d item(s)"},
      {4, "Elemente", u"%d item(s)"},
      {5, ", %d %d Selected", u", %d Selected"},
      {14, "Laden... %d%%", u"Laden... %d%%"},
      {14, "Laden... %u", u"Loading... %d"},
      {1003, "%s Kapazit\xC3\xA4t", u"%s Kapazit\u00e4t"},  // not a format: taken as it is
  };
  for (const Case& c : cases) {
    Forget();
    WriteLanguageFile("[strings]\n" + std::to_string(c.id) + "=" + c.value + "\n");
    LoadLanguageFileFrom(kLanguageFile);
    EXPECT_EQ(TextView(LoadText(c.id)), c.expected) << c.id << " " << c.value;
  }
}

TEST_F(LangLoadText, TranslationEndsAtItsFirstZero) {
  using namespace std::string_literals;
  struct Case {
    std::uint32_t id;
    std::string value;
    const char16_t* expected;
  };
  const Case cases[] = {
      {14, "Laden\0 %d"s, u"Loading... %d"},          // the conversion is after the zero
      {14, "%\xff\0\x05\x19"s + "d%d", u"Loading... %d"},  // a lone % before the zero
      {14, "Laden %d\0%s"s, u"Laden %d"},             // what follows the zero is not checked
      {5, ", %d Elemente\0 %d"s, u", %d Elemente"},
      {1205, "Kapazit\xC3\xA4t\0 (in %)"s, u"Kapazit\u00e4t"},  // not a format
      {1205, "\0Kapazit\xC3\xA4t"s, u"Current Capacity (in %)"},  // nothing before the zero
  };
  for (const Case& c : cases) {
    Forget();
    WriteLanguageFile("[strings]\r\n" + std::to_string(c.id) + "=" + c.value + "\r\n");
    LoadLanguageFileFrom(kLanguageFile);
    EXPECT_EQ(TextView(LoadText(c.id)), TextView(c.expected)) << c.id << " " << c.value;
  }
}

TEST_F(LangLoadText, FullCacheGivesEmptyTextsForNewIds) {
  struct Case {
    int ids;             // translated ids 2000, 2001, ...
    std::size_t length;  // of each translation
    int cached;          // how many fit
  };
  const Case cases[] = {
      {257, 10, 256},   // entry limit
      {8, 4095, 7},     // pool limit: 8 * 4096 code units exceed 32,768
  };
  for (const Case& c : cases) {
    Forget();
    std::string file = "[strings]\n";
    for (int i = 0; i < c.ids; ++i) file += std::to_string(2000 + i) + "=" + std::string(c.length, 'a') + "\n";
    WriteLanguageFile(file);
    LoadLanguageFileFrom(kLanguageFile);
    for (int i = 0; i < c.ids; ++i) {
      const std::size_t expected = i < c.cached ? c.length : 0;
      ASSERT_EQ(TextView(LoadText(2000 + i)).size(), expected) << i;
    }
    EXPECT_EQ(TextView(LoadText(2000)).size(), c.length);  // cached texts still answer
  }
}

TEST(LangStringTable, FormatsAreMarked) {
  for (const StringEntry& entry : StringTable()) {
    const TextView text(entry.Text);
    const bool has_conversion = text.find(u"%d") != TextView::npos || text.find(u"%s") != TextView::npos;
    EXPECT_EQ(entry.IsFormat, has_conversion) << entry.Id;
  }
}

}  // namespace
}  // namespace ohm::test
