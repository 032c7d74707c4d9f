// Shared by the language tests: a fresh language state over fake files, and
// the golden language file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../test_paths.h"
#include "lang/language_settings.h"
#include "lang/load_text.h"
#include "platform/fake/fake_platform.h"
#include "platform/text_encoding.h"
#include "res/version.h"

namespace ohm::test {

inline constexpr char16_t kLanguageFile[] = u"/fake/bin/ohmbrook_lng.ini";

// The text of a file's bytes, as UTF-8 with LF line ends.
inline std::string DecodedText(const std::string& bytes) {
  std::string out;
  for (char c : ToUtf8(DecodeText(bytes, DetectEncoding(bytes)))) {
    if (c != '\r') out += c;
  }
  return out;
}

// No language file and an empty text cache before and after each test.
class LanguageTest : public testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  static void Forget() {
    ResetTextCache();
    ResetLanguageSettings();
  }
  void WriteLanguageFile(const std::string& utf8) { platform_.files.files[kLanguageFile] = utf8; }
  // The file as text with LF line ends.
  std::string LanguageFileText() { return DecodedText(platform_.files.files[kLanguageFile]); }

  FakePlatform platform_;
};

// The language file that a first run writes, with LF line ends and this
// version; `sections` keeps only the sections named (all when empty).
inline std::string GoldenLanguageFile(std::initializer_list<const char*> sections = {}) {
  std::ifstream in(ToUtf8(SourcePath("tests/fixtures/lang/from_scratch_lng.ini")), std::ios::binary);
  std::string out;
  bool keep = true;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[' && sections.size() != 0) {
      keep = false;
      for (const char* name : sections) keep = keep || line == std::string("[") + name + "]";
    }
    if (line == "Version=@VERSION@") line = "Version=" OHM_VERSION_TEXT;
    if (keep) out += line + "\n";
  }
  return out;
}

}  // namespace ohm::test
