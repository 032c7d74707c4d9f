// Why writes stop reaching a file, said once: the problem starts with the
// first failed write and lasts until a write gets through, so a failure that
// lasts is one message, and a new one after a success is another.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace ohm {

class FileProblem {
 public:
  void Succeeded();
  // `sentence` takes the file and the system's message for `code`, in that
  // order ("The log file %s cannot be written: %s"). A problem already
  // started keeps its first words.
  void Failed(TextView path, int code, TextView sentence);

  // The sentence; empty while writes get through.
  const Text& Sentence() const { return sentence_; }
  // The file and the system's message, for "FILE: message".
  const Text& Path() const { return path_; }
  const Text& Message() const { return message_; }
  // Moves when a problem starts and when it ends.
  std::uint32_t Generation() const { return generation_; }

 private:
  Text sentence_;
  Text path_;
  Text message_;
  std::uint32_t generation_ = 0;
};

// The system's message for an error code as one line, or "Error N" when the
// system has none.
Text OneLineErrorMessage(int code);

}  // namespace ohm
