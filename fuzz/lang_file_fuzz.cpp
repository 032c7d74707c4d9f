// Arbitrary language files: loading one and looking up every string never
// fails, no text exceeds its buffer or holds a zero, and a format text always
// takes the arguments of the built-in one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/format.h"
#include "lang/language_settings.h"
#include "lang/load_text.h"
#include "lang/string_table.h"
#include "platform/platform.h"

namespace {

// Feeds each input through an in-memory file object to the language loader, then reads back the
// loaded settings, the string table's texts and one raw section value, and aborts when a bound is
// broken. The file object outlives a run, while its bytes, the installed platform and the text
// cache are renewed each time. The order counts: the bytes and platform must be in place and the
// cache reset before the load, and the lookups depend on what that load left behind.
constexpr char16_t kPath[] = u"/lang/ohmbrook_lng.ini";

// The input is the only file there is.
class InputFile final : public ohm::Files {
 public:
  std::string bytes;

  std::unique_ptr<ohm::OutputFile> CreateForWrite(ohm::TextView) override { return nullptr; }
  std::unique_ptr<ohm::OutputFile> OpenForAppend(ohm::TextView) override { return nullptr; }
  std::unique_ptr<ohm::OutputFile> StandardOutput() override { return nullptr; }
  bool ReadFile(ohm::TextView path, std::string& out, std::size_t max_bytes) override {
    if (path != kPath) return false;
    // An input longer than max_bytes is cut and still counts as a successful read.
    out = bytes.substr(0, max_bytes);
    return true;
  }
  bool ReplaceFileContents(ohm::TextView, const std::string&) override { return false; }
  bool RemoveFile(ohm::TextView) override { return false; }
  bool Exists(ohm::TextView path) override { return path == kPath; }
  ohm::Text TempFolder() override { return u"/tmp/"; }
  // kPath is this path with "_lng.ini" added, so change the two as a pair.
  ohm::Text ExecutablePath() override { return u"/lang/ohmbrook"; }
  int LastError() override { return 2; }
  ohm::Text ErrorMessage(int) override { return ohm::Text(); }
};

void Check(bool condition) {
  // Unlike assert, this stays active when NDEBUG is defined.
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static InputFile file;
  file.bytes.assign(reinterpret_cast<const char*>(data), size);
  ohm::ScopedPlatform scope(ohm::Platform{nullptr, nullptr, &file, nullptr});
  ohm::ResetTextCache();
  ohm::LoadLanguageFile();
  Check(ohm::LanguageFileInUse());
  // Strictly below each limit, which leaves one unit for a terminating zero.
  Check(ohm::Language().TranslatorName.size() < ohm::kTranslatorNameChars);
  Check(ohm::Language().TranslatorUrl.size() < ohm::kTranslatorUrlChars);
  Check(ohm::Language().Charset.size() < ohm::kCharsetChars);
  for (const ohm::Text* text : {&ohm::Language().Charset, &ohm::Language().TranslatorName,
                                &ohm::Language().TranslatorUrl}) {
    Check(text->find(u'\0') == ohm::Text::npos);
  }
  for (const ohm::StringEntry& entry : ohm::StringTable()) {
    const ohm::TextView text(ohm::LoadText(entry.Id));
    Check(text.size() < ohm::kResourceChars);
    // Long translations can fill the cache; later texts then come back empty.
    if (entry.IsFormat && !text.empty()) Check(ohm::SameConversions(text, entry.Text));
    // With the flag set in the id, a loaded translation must not show through: the result is the
    // built-in text or nothing.
    const ohm::TextView untranslated(ohm::LoadText(entry.Id | ohm::UntranslatedFlag));
    Check(untranslated.empty() || untranslated == entry.Text);
  }
  ohm::LanguageValue value;
  ohm::SetLanguageSection(u"menu_", 102);
  ohm::ReadLanguageValue(70001, value);
  // The length is tested first, so an oversized one is never used as an index.
  Check(value.Length < ohm::kResourceChars && value.Chars[value.Length] == u'\0');
  Check(value.View().find(u'\0') == ohm::TextView::npos);
  return 0;
}
