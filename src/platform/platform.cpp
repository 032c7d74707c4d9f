/*
 * Swaps services in the one shared Platform and puts the saved set back on destruction, so nested
 * scopes must end in reverse order.
 */
#include "platform/platform.h"

namespace ohm {

ScopedPlatform::ScopedPlatform(const Platform& replacement) : saved_(CurrentPlatform()) {
  Platform& p = CurrentPlatform();
  if (replacement.clock) p.clock = replacement.clock;
  if (replacement.locale) p.locale = replacement.locale;
  if (replacement.files) p.files = replacement.files;
  if (replacement.ansi) p.ansi = replacement.ansi;
}

ScopedPlatform::~ScopedPlatform() { CurrentPlatform() = saved_; }

}  // namespace ohm
