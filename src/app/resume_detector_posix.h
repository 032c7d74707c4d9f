// Notices that the machine slept: the monotonic clock stands still during a
// suspend while the wall clock goes on.
#pragma once

#include <cstdint>

namespace ohm {

class ResumeDetector {
 public:
  ResumeDetector();
  // True when the machine slept since the last call (or since construction).
  bool Resumed();

 private:
  std::int64_t wall_;
  std::int64_t monotonic_;
};

}  // namespace ohm
