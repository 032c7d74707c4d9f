// Finding the language file and reading its general section.
#include <string>

#include "lang_test_support.h"

namespace ohm::test {
namespace {

using LangLanguageFile = LanguageTest;

// A dot in a folder name does not count: C:\my.tools\prog gets the suffix at its end. With
// prog.v2.exe only .exe is dropped.
TEST(LangLanguageFilePath, CutsAtTheLastDotOfTheFileName) {
  const struct {
    const char16_t* executable;
    const char16_t* expected;
  } cases[] = {
      {u"C:\\Tools\\prog.exe", u"C:\\Tools\\prog_lng.ini"},
      {u"C:\\Tools\\prog.v2.exe", u"C:\\Tools\\prog.v2_lng.ini"},
      {u"/home/ann/.local/bin/ohmbrook", u"/home/ann/.local/bin/ohmbrook_lng.ini"},
      {u"C:\\my.tools\\prog", u"C:\\my.tools\\prog_lng.ini"},
      {u"prog", u"prog_lng.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFilePath(c.executable), c.expected);
}

// Without a file, choosing a section is still allowed and the read after it simply fails.
TEST_F(LangLanguageFile, NoFileMeansNoTranslation) {
  LoadLanguageFile();
  EXPECT_FALSE(LanguageFileInUse());
  LanguageValue value;
  SetLanguageSection(u"strings");
  EXPECT_FALSE(ReadLanguageValue(1205, value));
}

// An empty file still counts as found, and LoadText then falls back to the built-in text.
TEST_F(LangLanguageFile, FoundNextToTheExecutable) {
  WriteLanguageFile("");  // no sections: in use, but translates nothing
  LoadLanguageFile();
  EXPECT_TRUE(LanguageFileInUse());
  EXPECT_EQ(Language().FilePath, kLanguageFile);
  EXPECT_FALSE(Language().Rtl);
  EXPECT_EQ(TextView(LoadText(1205)), u"Current Capacity (in %)");
}

// Section and key names match whatever their case. Overlong values are cut, not refused: 80 units
// to 63 for the name, 300 to 255 for the URL.
TEST_F(LangLanguageFile, GeneralSection) {
  WriteLanguageFile("[General]\nRTL=1\ncharset=windows-1255\nTranslatorName=" + std::string(80, 'n') +
                    "\nTranslatorURL=" + std::string(300, 'u') + "\n");
  LoadLanguageFile();
  EXPECT_TRUE(Language().Rtl);
  EXPECT_EQ(Language().Charset, u"windows-1255");
  EXPECT_EQ(Language().TranslatorName, Text(63, u'n'));
  EXPECT_EQ(Language().TranslatorUrl, Text(255, u'u'));
}

// The value is compared as a number, so " 1 " and "01" count while 2 and -1 do not, though they
// are not zero. Nothing is reset between the cases, so each load must also replace the flag of the
// one before: "2" follows "01" and has to turn it off.
TEST_F(LangLanguageFile, RightToLeftOnlyForOne) {
  const struct {
    const char* value;
    bool rtl;
  } cases[] = {{"1", true}, {" 1 ", true}, {"01", true}, {"2", false}, {"-1", false}, {"", false}, {"yes", false}};
  for (const auto& c : cases) {
    WriteLanguageFile(std::string("[general]\nrtl=") + c.value + "\n");
    LoadLanguageFile();
    EXPECT_EQ(Language().Rtl, c.rtl) << c.value;
  }
}

// The section name is put together from the prefix and the number, here dialog_105. Numeric keys
// may be negative, and a key given as text matches in either case.
TEST_F(LangLanguageFile, NumericKeysOfTheCurrentSection) {
  WriteLanguageFile("[dialog_105]\n-1=minus\n1=OK!\ncaption=Eigenschaften\n[menu_102]\n1=other\n");
  LoadLanguageFile();
  SetLanguageSection(u"dialog_", 105);
  LanguageValue value;
  ASSERT_TRUE(ReadLanguageValue(-1, value));
  EXPECT_EQ(value.View(), u"minus");
  ASSERT_TRUE(ReadLanguageValue(u"CAPTION", value));
  EXPECT_EQ(value.View(), u"Eigenschaften");
  EXPECT_FALSE(ReadLanguageValue(2, value));
  // The failed read has emptied the value, which still held Eigenschaften from the read before.
  EXPECT_EQ(value.View(), u"");
}

TEST_F(LangLanguageFile, ValuesEndAtTheirFirstZero) {
  using namespace std::string_literals;
  // The s suffix keeps the zeros inside the literal; as a plain C string the file would end at the
  // first one, after utf-8.
  WriteLanguageFile(
      "[general]\ncharset=utf-8\0x\nTranslatorName=Ann\0Bo\nTranslatorURL=\0https://ann.example/\n"
      "[menu_102]\n70001=&Datei\0\tStrg+D\n"
      "[dialog_105]\ncaption=Info\0rmation\n1=\0OK\n"s);
  LoadLanguageFile();
  EXPECT_EQ(Language().Charset, u"utf-8");
  EXPECT_EQ(Language().TranslatorName, u"Ann");
  EXPECT_EQ(Language().TranslatorUrl, u"");

  const struct {
    const char16_t* section;
    const char16_t* key;
    const char16_t* expected;  // empty: no translation
  } cases[] = {
      {u"menu_102", u"70001", u"&Datei"},
      {u"dialog_105", u"caption", u"Info"},
      {u"dialog_105", u"1", u""},
  };
  for (const auto& c : cases) {
    SetLanguageSection(c.section);
    LanguageValue value;
    // A value with nothing before its zero, like key 1 here, reads as no translation: the call
    // returns false and leaves the value empty.
    EXPECT_EQ(ReadLanguageValue(c.key, value), !TextView(c.expected).empty()) << ToUtf8(c.key);
    EXPECT_EQ(value.View(), TextView(c.expected)) << ToUtf8(c.key);
  }
}

}  // namespace
}  // namespace ohm::test
