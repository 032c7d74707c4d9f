// The metrics file that the window keeps fresh on its log timer. A file that
// cannot be written is said once, until a write gets through again.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "platform/file_problem.h"

namespace ohm {

class MetricsFile {
 public:
  // Reads the batteries and replaces the file with their metrics; the
  // interval is the log timer's, for the metrics' own word on freshness.
  void Write(TextView path, std::uint32_t interval_seconds);
  // "The metrics file %s cannot be written: %s" while writes fail.
  const FileProblem& Problem() const { return problem_; }

 private:
  FileProblem problem_;
};

}  // namespace ohm
