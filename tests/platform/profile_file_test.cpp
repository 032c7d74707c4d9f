/*
 * Reads and writes settings in sections of key=value lines, against files held in memory by the
 * fake platform. The fixture puts raw bytes at one path, the profile functions work on that path,
 * and the tests then compare values read back or the exact bytes left behind. The bytes matter
 * because a write must keep the lines it does not concern, as well as the file's encoding where
 * that can hold the new value. The free functions take a path on each call, while a ProfileFile is
 * loaded once, changed in memory and written only by a save.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

constexpr TextView kPath = u"/app/ohmbrook.cfg";

class ProfileFileTest : public testing::Test {
 protected:
  FakePlatform platform_;  // its ANSI code page is Latin-1
  // Refers into platform_, so it has to be declared after it: members are initialized in the order
  // of their declaration.
  FakeFiles& files_ = platform_.files;

  // Replaces the whole file in the fake directly, without going through the code under test.
  void Put(std::string bytes) { files_.files[Text(kPath)] = std::move(bytes); }
  std::string Bytes() { return files_.Contents(kPath); }
  // The file as text, whatever its encoding.
  Text FileText() {
    const std::string bytes = Bytes();
    return DecodeText(bytes, DetectEncoding(bytes));
  }

  // The default is a text that no test file contains, which tells a missing key from one with an
  // empty value. Each call also checks that the text is terminated right behind the returned
  // length.
  Text Read(TextView section, TextView key, TextView default_text = u"<default>") {
    char16_t buffer[kResourceChars];
    const std::size_t n = ReadProfileString(section, key, default_text, buffer, kResourceChars, kPath);
    EXPECT_EQ(buffer[n], u'\0');
    return Text(buffer, n);
  }
};

// Names match without regard to case, and blanks around names and values are dropped. The first
// "=" ends the key, so "k=a=b" gives "a=b". The first match wins, in a repeated section too. One
// pair of double quotes around the value is removed and protects blanks inside it; a single quote
// character without its partner stays.
TEST_F(ProfileFileTest, ReadsValuesByTheProfileRules) {
  const struct {
    const char* file;
    TextView section, key, expected;
  } cases[] = {
      {"[general]\r\nRTL=1\r\n", u"GENERAL", u"rtl", u"1"},
      {"  [ General ]  \n\t Key \t=  spaced value \t\nnext=1", u"general", u"key", u"spaced value"},
      {"[s]\rk=cr only\r", u"s", u"k", u"cr only"},
      {"[s]\nk=a=b", u"s", u"k", u"a=b"},
      {"[s] ; trailing words\nk=v", u"s", u"k", u"v"},
      {"[s]\nk=first\nK=second", u"s", u"k", u"first"},
      {"[s]\nk\nk=after a line without equals", u"s", u"k", u"after a line without equals"},
      {"[s]\nk=\"a \"quoted\" text\"", u"s", u"k", u"a \"quoted\" text"},
      {"[s]\nk=\" padded \"", u"s", u"k", u" padded "},
      {"[s]\nk=\"\"", u"s", u"k", u""},
      {"[s]\nk=\"", u"s", u"k", u"\""},
      {"[s]\nk=\"open", u"s", u"k", u"\"open"},
      {"[s]\nk='single'", u"s", u"k", u"'single'"},
      {"[s]\nk=", u"s", u"k", u""},
      {"[s]\n;k=commented out", u"s", u"k", u"<default>"},
      {"k=before any section\n[s]\n", u"s", u"k", u"<default>"},
      {"[s]\nk=1\n[t]\n", u"t", u"k", u"<default>"},
      {"[s]\nk=1\n", u"missing", u"k", u"<default>"},
      {"[s]\nother=1\n", u"s", u"k", u"<default>"},
      {"[s]\nk=in the first\n[S]\nk=in the second", u"s", u"k", u"in the first"},
  };
  for (const auto& c : cases) {
    Put(c.file);
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.file;
  }
  // A missing file behaves like one without the key.
  files_.files.clear();
  EXPECT_EQ(Read(u"s", u"k"), u"<default>");
}

// Quotes and blanks go first, then digits are read up to the first other character: "12abc" gives
// 12 and "0x10" gives 0. Text without leading digits is 0, but an empty value gives the default,
// 77. Numbers outside the range of int stop at its ends instead of wrapping.
TEST_F(ProfileFileTest, ReadsIntegersAsDecimalLikeWindows) {
  const struct {
    const char* value;
    int expected;
  } cases[] = {
      {"42", 42}, {"-7", -7}, {"+5", 5}, {" 9 ", 9}, {"12abc", 12}, {"abc", 0}, {"0x10", 0},
      {"\"15\"", 15}, {"", 77}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    Put(std::string("[General]\nSort=") + c.value + "\n");
    EXPECT_EQ(ReadProfileInt(u"general", u"SORT", 77, kPath), c.expected) << c.value;
  }
  EXPECT_EQ(ReadProfileInt(u"general", u"missing", 77, kPath), 77);
  files_.files.clear();
  EXPECT_EQ(ReadProfileInt(u"general", u"Sort", -3, kPath), -3);
}

TEST_F(ProfileFileTest, CutsToTheBuffer) {
  const Text long_value(300, u'x');
  // The stored value has 301 characters, so the cut below comes from the buffer and not from the
  // file.
  ASSERT_TRUE(WriteProfileText(u"s", u"k", long_value + u"y", kPath));
  char16_t buffer[64];
  // The size includes the terminator but the result does not: 64 places hold 63 characters.
  EXPECT_EQ(ReadProfileString(u"s", u"k", u"", buffer, 64, kPath), 63u);
  EXPECT_EQ(Text(buffer), long_value.substr(0, 63));
  // The default is cut the same way.
  EXPECT_EQ(ReadProfileString(u"s", u"none", u"abcdef", buffer, 4, kPath), 3u);
  EXPECT_EQ(Text(buffer), u"abc");
  EXPECT_EQ(ReadProfileString(u"s", u"k", u"", buffer, 1, kPath), 0u);
  EXPECT_EQ(buffer[0], u'\0');
  // With size 0 there is no room for the terminator either, so the mark must survive.
  buffer[0] = u'#';
  EXPECT_EQ(ReadProfileString(u"s", u"k", u"", buffer, 0, kPath), 0u);
  EXPECT_EQ(buffer[0], u'#');
}

// A new key goes to the end of its own section even when others follow: RTL lands behind Version,
// not at the end of the file. A section is found whatever its case and keeps the spelling it was
// first written with.
TEST_F(ProfileFileTest, NewSectionsAndKeysLandInTheOrderWritten) {
  const struct {
    TextView section, key, value;
  } writes[] = {
      {u"general", u"TranslatorName", u""}, {u"general", u"TranslatorURL", u""},
      {u"general", u"Version", u"1.0"},     {u"menu_102", u"70001", u"&File"},
      {u"strings", u"1205", u"Text"},       {u"GENERAL", u"RTL", u"0"},
      {u"Menu_102", u"40001", u"&Save"},
  };
  for (const auto& w : writes) ASSERT_TRUE(WriteProfileText(w.section, w.key, w.value, kPath));
  EXPECT_EQ(FileText(),
            u"[general]\r\nTranslatorName=\r\nTranslatorURL=\r\nVersion=1.0\r\nRTL=0\r\n"
            u"[menu_102]\r\n70001=&File\r\n40001=&Save\r\n"
            u"[strings]\r\n1205=Text\r\n");
  EXPECT_EQ(Read(u"general", u"rtl"), u"0");
}

TEST_F(ProfileFileTest, ReplacesValuesWhereTheyStandAndKeepsEveryOtherLine) {
  // The lines end in a bare line feed and the last has no end at all, which shows where the writer
  // adds its own CR LF.
  Put("; made by hand\n[a]\n  Key = old value  \n; note\n\nunknown line\nother=1\n\n[b]\nkey=b\n"
      "[a]\nkey=duplicate section");
  // Only the value is exchanged: the indent, the spelling "Key" and the blanks on both sides stay,
  // and the second [a] is not touched.
  ASSERT_TRUE(WriteProfileText(u"A", u"KEY", u"new", kPath));
  // Goes behind the last line of the section that is not blank, so the empty line before [b] still
  // separates the two sections.
  ASSERT_TRUE(WriteProfileText(u"a", u"added", u"v", kPath));
  ASSERT_TRUE(WriteProfileText(u"b", u"key", u"longer than before", kPath));
  // A new section goes to the end of the file, after the unfinished last line has been given its
  // line end.
  ASSERT_TRUE(WriteProfileText(u"c", u"k", u"c", kPath));
  EXPECT_EQ(FileText(),
            u"; made by hand\n[a]\n  Key = new  \n; note\n\nunknown line\nother=1\nadded=v\r\n\n"
            u"[b]\nkey=longer than before\n[a]\nkey=duplicate section\r\n[c]\r\nk=c\r\n");
  EXPECT_EQ(Read(u"a", u"key"), u"new");
  EXPECT_EQ(Read(u"b", u"key"), u"longer than before");
}

TEST_F(ProfileFileTest, ValuesReadBackAsWritten) {
  const TextView values[] = {
      u"plain", u"",  u"  blanks at both ends\t", u"=;[]#", u"\"say \"hi\"\"",
      u"Gr\u00FC\u00DFe \u2713 \u05E9\u05DC\u05D5\u05DD \U0001D11E",
  };
  for (TextView value : values) {
    ASSERT_TRUE(WriteProfileText(u"s", u"k", value, kPath));
    Text expected(value);
    // Reading removes one outer pair of quotes, so a value written with its own comes back without
    // them. Values with blanks at the ends do come back whole, although reading trims bare blanks.
    if (expected.size() >= 2 && expected.front() == u'"') expected = expected.substr(1, expected.size() - 2);
    EXPECT_EQ(Read(u"s", u"k"), expected);
  }
}

// Each of these would read back as something else: a line break would split the line, "=" would
// end the key early, ";" would make it a comment and "[" a section header. A blank key could not
// be found again.
TEST_F(ProfileFileTest, RefusesWhatALineCannotHold) {
  Put("[s]\r\nk=1\r\n");
  const std::string before = Bytes();
  const struct {
    TextView section, key, value;
  } cases[] = {
      {u"s", u"k", u"two\r\nlines"}, {u"s", u"k", u"line\nfeed"}, {u"s\n", u"k", u"v"},
      {u"s", u"k\r", u"v"},          {u"s", u"", u"v"},           {u"s", u"  ", u"v"},
      {u"s", u"a=b", u"v"},          {u"s", u";k", u"v"},         {u"s", u"[k]", u"v"},
  };
  for (const auto& c : cases) EXPECT_FALSE(WriteProfileText(c.section, c.key, c.value, kPath));
  // Refusal comes before any writing, so the nine attempts leave the file as it was, byte for
  // byte.
  EXPECT_EQ(Bytes(), before);
}

// The UTF-16 texts contain zero bytes and so need their length given: a 2-byte mark and 9
// characters of 2 bytes make 20.
TEST_F(ProfileFileTest, ReadsEveryEncoding) {
  const struct {
    std::string bytes;
    const char* name;
  } cases[] = {
      {std::string("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\x13\x27", 20), "UTF-16LE"},
      {std::string("\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\0\xE9\x27\x13", 20), "UTF-16BE"},
      {"\xEF\xBB\xBF[s]\r\nk=\xC3\xA9\xE2\x9C\x93", "UTF-8 with BOM"},
      {"[s]\r\nk=\xC3\xA9\xE2\x9C\x93", "UTF-8"},
  };
  for (const auto& c : cases) {
    Put(c.bytes);
    EXPECT_EQ(Read(u"s", u"k"), u"\u00E9\u2713") << c.name;
  }
  // A lone E9 is not valid UTF-8, so the file is taken as ANSI, here Latin-1.
  Put("[s]\r\nk=caf\xE9");
  EXPECT_EQ(Read(u"s", u"k"), u"caf\u00E9") << "ANSI";
}

TEST_F(ProfileFileTest, WritesKeepTheEncodingWhileItHoldsEveryCharacter) {
  // Half of a surrogate pair: UTF-16 can store it as it is, while UTF-8 has no form for it.
  const Text lone_surrogate = u"\xD800";
  const struct {
    const char* name;
    std::string before;  // empty: no file
    TextView value;
    TextEncoding after;
  } cases[] = {
      {"new file", "", u"x", TextEncoding::Utf16Le},
      {"UTF-16LE", EncodeText(u"[s]\r\nold=caf\u00E9\r\n", TextEncoding::Utf16Le), u"\u2713", TextEncoding::Utf16Le},
      {"UTF-16BE", EncodeText(u"[s]\r\nold=caf\u00E9\r\n", TextEncoding::Utf16Be), u"\u2713", TextEncoding::Utf16Be},
      {"UTF-8 BOM", "\xEF\xBB\xBF[s]\r\nold=caf\xC3\xA9\r\n", u"\u2713", TextEncoding::Utf8Bom},
      {"UTF-8", "[s]\r\nold=caf\xC3\xA9\r\n", u"\u2713", TextEncoding::Utf8},
      {"UTF-8 gaining a lone surrogate", "[s]\r\nold=caf\xC3\xA9\r\n", lone_surrogate, TextEncoding::Utf16Le},
      {"ANSI", "[s]\r\nold=caf\xE9\r\n", u"\u00FC", TextEncoding::Ansi},
      {"ANSI gaining a character outside it", "[s]\r\nold=caf\xE9\r\n", u"\u2713", TextEncoding::Utf16Le},
  };
  for (const auto& c : cases) {
    // Without this, the case for a new file could find the file of an earlier run of the loop.
    files_.files.clear();
    if (!c.before.empty()) Put(c.before);
    ASSERT_TRUE(WriteProfileText(u"s", u"new", c.value, kPath)) << c.name;
    EXPECT_EQ(DetectEncoding(Bytes()), c.after) << c.name;
    EXPECT_EQ(Read(u"s", u"new"), c.value) << c.name;
    if (!c.before.empty()) {
      // When the new value forces another encoding, the existing text has to be converted with it.
      // The accented letter would show it if the old bytes were merely copied.
      EXPECT_EQ(Read(u"s", u"old"), u"caf\u00E9") << c.name;
    }
  }
  // An existing but empty file (the settings save empties it first) counts as new.
  Put("");
  ASSERT_TRUE(WriteProfileText(u"General", u"LogFilename", u"\u2713.log", kPath));
  // Empty bytes are detected as UTF-8, so the writer has to treat an empty file apart to start it
  // as UTF-16LE.
  EXPECT_TRUE(Bytes().starts_with("\xFF\xFE"));
}

TEST_F(ProfileFileTest, FailedReplaceLeavesTheOldFile) {
  Put("[s]\r\nk=old\r\n");
  files_.FailReplace(kPath, 28);
  EXPECT_FALSE(WriteProfileText(u"s", u"k", u"new", kPath));
  EXPECT_EQ(Bytes(), "[s]\r\nk=old\r\n");
}

// Such a file reads as defaults and is never written over.
TEST_F(ProfileFileTest, FileThatCannotBeReadWholeIsKept) {
  // Longer than the limit by the 8 bytes of the first two lines. The key stands at the very start,
  // so a reader that used the part within the limit would return "v" and not the default.
  const std::string too_large = "[s]\nk=v\n" + std::string(kMaxProfileFileBytes, ';');
  for (bool folder : {true, false}) {
    files_.files.clear();
    files_.folders.clear();
    if (folder) {
      files_.folders.insert(Text(kPath));  // exists, but ReadFile fails
    } else {
      Put(too_large);
    }
    EXPECT_EQ(Read(u"s", u"k"), u"<default>") << folder;
    EXPECT_FALSE(WriteProfileText(u"s", u"k", u"new", kPath)) << folder;
    // A folder has no contents in the fake, hence the empty text; the large file must still be
    // complete.
    EXPECT_EQ(Bytes(), folder ? "" : too_large) << folder;
  }
}

TEST_F(ProfileFileTest, BadInputGivesDefaultsAndStaysWritable) {
  std::string random(1 << 16, '\0');
  // A constant seed gives the same bytes in every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (char& b : random) {
    seed = seed * 1103515245u + 12345u;
    // Takes the top byte because the low bits of such a generator repeat after a few steps.
    b = static_cast<char>(seed >> 24);
  }
  const std::string inputs[] = {
      random,
      "[s]\nk" + std::string(10 << 20, 'v'),  // one 10 MB line, without '='
      "no section=1\nk=2\n",
      "[\n]\n=\n==\n[]\n[[\n]]\n=v\n;\n",
      std::string("[s]\0\nk\0=v\0", 11),
      std::string("\xFF\xFE\x00\xD8[\0A", 7),  // lone surrogate, then half a character
      "\xFE\xFF",
      "\xEF\xBB\xBF",
  };
  for (const std::string& input : inputs) {
    Put(input);
    // The trace shows the length, since the inputs themselves are unprintable or very long.
    EXPECT_EQ(Read(u"s", u"k"), u"<default>") << input.size();
    // Unreadable lines must not get in the way: the section is found or added, and the value is
    // then read back in whatever encoding the file ended up with.
    ASSERT_TRUE(WriteProfileText(u"s", u"k", u"written", kPath)) << input.size();
    EXPECT_EQ(Read(u"s", u"k"), u"written") << input.size();
  }
}

// The same steps run on two copies of one file, one held in memory and one written at each call,
// and must end in equal bytes. "1205" is filled already, so both attempts to write it are skipped;
// "1206" is empty and "1207" missing, so both are written.
TEST_F(ProfileFileTest, LoadedFileAnswersLikeTheFreeFunctionsAndWritesOnlyOnSave) {
  constexpr TextView kOther = u"/app/other.ini";
  Put("[strings]\r\n1205=translated\r\n1206=\r\n");
  files_.files[Text(kOther)] = Bytes();
  const struct {
    TextView key, value;
  } writes[] = {{u"1205", u"English"}, {u"1206", u"Filled"}, {u"1207", u"New"}, {u"1205", u"again"}};

  // The file is read here once; later changes to its path would not be seen by this object.
  ProfileFile file = LoadProfileFile(kPath);
  char16_t buffer[kResourceChars];
  for (const auto& w : writes) {
    // Write only where empty, as the language-file writer does.
    if (ReadProfileString(file, u"strings", w.key, u"", buffer, kResourceChars) == 0) {
      ASSERT_TRUE(WriteProfileText(file, u"strings", w.key, w.value));
    }
    if (ReadProfileString(u"strings", w.key, u"", buffer, kResourceChars, kOther) == 0) {
      ASSERT_TRUE(WriteProfileText(u"strings", w.key, w.value, kOther));
    }
  }
  // A value written to the loaded file can be read from it before the save: "Filled" has 6
  // characters.
  EXPECT_EQ(ReadProfileString(file, u"strings", u"1206", u"", buffer, kResourceChars), 6u);
  EXPECT_EQ(Text(buffer), u"Filled");
  EXPECT_EQ(Bytes(), "[strings]\r\n1205=translated\r\n1206=\r\n");  // nothing written yet
  ASSERT_TRUE(SaveProfileFile(file));
  EXPECT_EQ(Bytes(), files_.files[Text(kOther)]);
  EXPECT_EQ(Read(u"strings", u"1205"), u"translated");
  EXPECT_EQ(Read(u"strings", u"1207"), u"New");
}

}  // namespace
}  // namespace ohm
