// The language file as the writer leaves it. The Linux build has no menus or
// dialogs: its file is the golden file's general and strings sections.
#include <string>

#include "lang/language_writer.h"
#include "lang_test_support.h"

namespace ohm::test {
namespace {

using LangWriter = LanguageTest;

TEST_F(LangWriter, FromScratch) {
  ASSERT_TRUE(SaveLanguageFileAs(kLanguageFile, u"" OHM_VERSION_TEXT, nullptr));
  // The golden text carries OHM_VERSION_TEXT in place of its version mark, so the save above has
  // to pass that same version. Carriage returns are dropped before comparing, so line ends are not
  // checked here.
  EXPECT_EQ(LanguageFileText(), GoldenLanguageFile({"general", "strings"}));
}

TEST_F(LangWriter, SecondRunChangesOnlyTheVersion) {
  ASSERT_TRUE(SaveLanguageFileAs(kLanguageFile, u"0.0.9", nullptr));
  const std::string first = LanguageFileText();
  // Stops the test here if the old version is missing; otherwise the replace below would get npos
  // as its position and throw.
  ASSERT_NE(first.find("Version=0.0.9\n"), std::string::npos);
  ASSERT_TRUE(SaveLanguageFileAs(kLanguageFile, u"" OHM_VERSION_TEXT, nullptr));
  std::string expected = first;
  expected.replace(expected.find("0.0.9"), 5, OHM_VERSION_TEXT);
  EXPECT_EQ(LanguageFileText(), expected);
}

TEST_F(LangWriter, KeepsWhatTheTranslatorWrote) {
  WriteLanguageFile(
      "; Deutsch\r\n[general]\r\nTranslatorName=Jan\r\nRTL=1\r\n[strings]\r\n1205=Kapazit\xC3\xA4t\r\n"
      "1206=\r\n9999=kept\r\n");
  ASSERT_TRUE(SaveLanguageFileAs(kLanguageFile, u"1.2", nullptr));
  const std::string text = LanguageFileText();
  // rfind at position 0 matches only a prefix: the comment and existing keys keep their order, and
  // the absent TranslatorURL and Version follow RTL.
  EXPECT_EQ(text.rfind("; Deutsch\n[general]\nTranslatorName=Jan\nRTL=1\nTranslatorURL=\nVersion=1.2\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("\n1205=Kapazit\xC3\xA4t\n"), std::string::npos);
  EXPECT_NE(text.find("\n1206=Current Capacity Value\n"), std::string::npos);  // empty is filled
  EXPECT_NE(text.find("\n9999=kept\n"), std::string::npos);
  EXPECT_NE(text.find("\n1305=Low Battery\n"), std::string::npos);
}

TEST_F(LangWriter, WriteIfAbsent) {
  WriteLanguageFile("[s]\na=1\nb=\n");
  LanguageWriter writer{LoadProfileFile(kLanguageFile), u"s"};
  WriteIfAbsent(writer, u"a", u"x");
  WriteIfAbsent(writer, u"b", u"y");
  WriteIfAbsent(writer, u"c", u"z");
  // With true, a filled value is replaced too: "A" finds the key a, whose 1 survived the first
  // call, and a=1 becomes a=w under its old spelling.
  WriteIfAbsent(writer, u"A", u"w", true);
  ASSERT_TRUE(SaveProfileFile(writer.File));
  EXPECT_EQ(LanguageFileText(), "[s]\na=w\nb=y\nc=z\n");
}

TEST_F(LangWriter, UnwritableFileIsLeftAlone) {
  platform_.files.FailReplace(kLanguageFile, 5);
  // This stores straight into the fake's map, so the failure set above does not affect it.
  WriteLanguageFile("[strings]\n1205=x\n");
  EXPECT_FALSE(SaveLanguageFileAs(kLanguageFile, u"1", nullptr));
  EXPECT_EQ(LanguageFileText(), "[strings]\n1205=x\n");
}

}  // namespace
}  // namespace ohm::test
