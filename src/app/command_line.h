// The program's arguments, split by its own rules (only the space separates,
// double quotes group and are dropped, no escape character).
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace ohm {

class CommandLine {
 public:
  // Empties the list, then splits the command-line tail (the program name
  // already removed). Returns the number of arguments.
  int ParseCommandLine(TextView tail);
  // Adds one argument as it is; the Linux tool takes its arguments already
  // split by the shell.
  void AppendArgument(TextView argument);
  // Index of the first argument equal to the option, case-insensitively; -1 if none.
  int FindArgument(TextView option) const;
  // The argument, or the empty text outside 0..Count()-1.
  TextView ArgumentAt(int index) const;
  int Count() const { return static_cast<int>(offsets_.size()); }
  // The tail ended in an empty argument ("" from an unset variable, say),
  // which the rules drop; the Windows program takes it back.
  bool DroppedTrailingEmpty() const { return dropped_trailing_empty_; }

 private:
  // All arguments back to back, each followed by a zero.
  std::u16string pool_;
  std::vector<std::int32_t> offsets_;
  bool dropped_trailing_empty_ = false;
};

// The report format of a save option: 1 "/stext" ... 7 "/sxml"; 0 otherwise.
int SaveOptionFormat(TextView argument);

}  // namespace ohm
