#include "lang/load_text.h"

#include <algorithm>
#include <cstddef>

#include "core/format.h"
#include "lang/language_settings.h"
#include "lang/string_table.h"

namespace ohm {

namespace {

constexpr std::size_t kPoolChars = 32768;
constexpr std::size_t kMaxEntries = 256;
constexpr std::size_t kHints = 64;

// Append-only: texts handed out are never moved or changed.
struct TextCache {
  char16_t Pool[kPoolChars];
  std::uint32_t Keys[kMaxEntries];
  std::uint32_t Offsets[kMaxEntries];
  std::uint32_t Lengths[kMaxEntries];
  std::uint32_t EntryCount;
  std::uint32_t PoolUsed;
  // The entry last found for an id with these low bits, plus one: a report
  // asks for the same few texts in every row.
  std::uint16_t Hints[kHints];
};

TextCache& Cache() {
  static TextCache cache{};
  return cache;
}

constexpr char16_t kEmpty[] = u"";

const StringEntry* BuiltinEntry(std::uint32_t id) {
  // Bits above the flag name no string.
  return (id >> 16) <= 1 ? FindString(id & 0xFFFF) : nullptr;
}

// Where the text of the id is, not yet cut to the scratch limit.
TextView FetchText(std::uint32_t id, LanguageValue& scratch) {
  const StringEntry* builtin = BuiltinEntry(id);
  const TextView fallback = builtin ? TextView(builtin->Text) : TextView();
  if ((id & UntranslatedFlag) != 0 || !LanguageFileInUse()) return fallback;
  SetLanguageSection(u"strings");
  if (!ReadLanguageValue(UnsignedText(id), scratch)) return fallback;
  // A translated format must take the same arguments as the built-in one.
  if (builtin && builtin->IsFormat && !SameConversions(scratch.View(), fallback)) return fallback;
  return scratch.View();
}

TextView Cached(const TextCache& cache, std::uint32_t entry) {
  return TextView(cache.Pool + cache.Offsets[entry], cache.Lengths[entry]);
}

// A text not hinted at: looked for among all, else fetched and added. Kept
// out of line so that the hinted way costs no saved registers.
[[gnu::noinline]] TextView FindOrAddText(std::uint32_t id) {
  TextCache& cache = Cache();
  std::uint16_t& hint = cache.Hints[id % kHints];
  for (std::uint32_t i = 0; i < cache.EntryCount; ++i) {
    if (cache.Keys[i] == id) {
      hint = static_cast<std::uint16_t>(i + 1);
      return Cached(cache, i);
    }
  }
  static LanguageValue scratch;
  TextView text = FetchText(id, scratch);
  text = text.substr(0, kResourceChars - 1);
  if (text.empty()) return TextView(kEmpty, 0);
  if (cache.PoolUsed + text.size() + 2 >= kPoolChars || cache.EntryCount >= kMaxEntries) return TextView(kEmpty, 0);
  char16_t* start = cache.Pool + cache.PoolUsed;
  std::copy(text.begin(), text.end(), start);
  start[text.size()] = u'\0';
  cache.Keys[cache.EntryCount] = id;
  cache.Offsets[cache.EntryCount] = cache.PoolUsed;
  cache.Lengths[cache.EntryCount] = static_cast<std::uint32_t>(text.size());
  ++cache.EntryCount;
  hint = static_cast<std::uint16_t>(cache.EntryCount);
  cache.PoolUsed += static_cast<std::uint32_t>(text.size() + 1);
  return TextView(start, text.size());
}

}  // namespace

TextView LoadTextView(std::uint32_t id) {
  const TextCache& cache = Cache();
  const std::uint16_t hint = cache.Hints[id % kHints];
  if (hint != 0 && hint <= cache.EntryCount && cache.Keys[hint - 1] == id) return Cached(cache, hint - 1u);
  return FindOrAddText(id);
}

const char16_t* LoadText(std::uint32_t id) { return LoadTextView(id).data(); }

void ResetTextCache() {
  Cache().EntryCount = 0;
  Cache().PoolUsed = 0;
}

}  // namespace ohm
