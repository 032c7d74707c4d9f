#include "app/resume_detector_posix.h"

#include "app/stop_signals_posix.h"

namespace ohm {

namespace {
// The wall clock may be stepped a little; a suspend moves it much further.
constexpr std::int64_t kSuspendSlackMs = 5000;
}  // namespace

ResumeDetector::ResumeDetector() : wall_(WallMilliseconds()), monotonic_(MonotonicMilliseconds()) {}

bool ResumeDetector::Resumed() {
  const std::int64_t wall = WallMilliseconds();
  const std::int64_t monotonic = MonotonicMilliseconds();
  const std::int64_t slept = (wall - wall_) - (monotonic - monotonic_);
  wall_ = wall;
  monotonic_ = monotonic;
  return slept > kSuspendSlackMs;
}

}  // namespace ohm
