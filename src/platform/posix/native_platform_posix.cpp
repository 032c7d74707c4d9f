/*
 * Builds the POSIX services once, as function-local statics, and returns pointers to them that
 * callers must not delete.
 */
#include "platform/platform.h"
#include "platform/posix/ansi_codec_posix.h"
#include "platform/posix/clock_posix.h"
#include "platform/posix/files_posix.h"
#include "platform/posix/locale_posix.h"

namespace ohm {

Platform NativePlatform() {
  static PosixClock clock;
  static PosixLocale locale;
  static PosixFiles files;
  static Utf8Codec ansi;
  return Platform{&clock, &locale, &files, &ansi};
}

}  // namespace ohm
