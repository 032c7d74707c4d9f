/*
 * Splits a command line into arguments, kept as zero-ended strings in one pool with the offset of
 * each start; offsets stay right when the pool grows and moves. A parse replaces what was there,
 * AppendArgument adds to it.
 */
#include "app/command_line.h"

#include <array>

namespace ohm {

int CommandLine::ParseCommandLine(TextView tail) {
  pool_.clear();
  offsets_.clear();
  bool inside_quotes = false;
  bool at_boundary = true;
  auto start = static_cast<std::int32_t>(pool_.size());

  auto finish_argument = [&] {
    offsets_.push_back(start);
    pool_.push_back(u'\0');
    start = static_cast<std::int32_t>(pool_.size());
  };

  for (char16_t c : tail) {
    if (c == u' ' && !inside_quotes) {
      // Further spaces in a row add no empty arguments.
      if (!at_boundary) {
        finish_argument();
        at_boundary = true;
      }
      continue;
    }
    at_boundary = false;
    // Quotes are dropped and may open inside a word: a"b c"d becomes ab cd.
    if (c == u'"') {
      inside_quotes = !inside_quotes;
      continue;
    }
    // A quoted space never starts an argument.
    if (c == u' ' && pool_.size() == static_cast<std::size_t>(start)) continue;
    pool_.push_back(c);
  }
  // An empty pair of quotes at the end is only noted, not stored: /stext "" counts one argument.
  dropped_trailing_empty_ = !at_boundary && pool_.size() == static_cast<std::size_t>(start);
  if (pool_.size() > static_cast<std::size_t>(start)) finish_argument();
  return Count();
}

void CommandLine::AppendArgument(TextView argument) {
  offsets_.push_back(static_cast<std::int32_t>(pool_.size()));
  pool_.append(argument);
  pool_.push_back(u'\0');
}

int CommandLine::FindArgument(TextView option) const {
  for (int i = 0; i < Count(); ++i) {
    if (EqualsNoCase(ArgumentAt(i), option)) return i;
  }
  return -1;
}

// The view points into the pool, so a later parse or append can invalidate it.
TextView CommandLine::ArgumentAt(int index) const {
  if (index < 0 || index >= Count()) return {};
  const char16_t* text = pool_.data() + offsets_[static_cast<std::size_t>(index)];
  return TextView(text);
}

int SaveOptionFormat(TextView argument) {
  static constexpr std::array<const char16_t*, 7> kOptions = {
      u"/stext", u"/stab", u"/stabular", u"/scomma", u"/shtml", u"/sverhtml", u"/sxml"};
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    // The position sets the format number: /stext is 1, /sxml is 7.
    if (EqualsNoCase(argument, kOptions[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace ohm
