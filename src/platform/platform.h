// The services of the operating system that the core uses. Each points at the
// real implementation of the build; tests swap in fakes with ScopedPlatform.
#pragma once

#include "platform/ansi_codec.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/locale.h"

namespace ohm {

struct Platform {
  Clock* clock = nullptr;
  Locale* locale = nullptr;
  Files* files = nullptr;
  AnsiCodec* ansi = nullptr;
};

// The build's real services (Win32 or POSIX).
Platform NativePlatform();
// The services in force; never null members. Inline, as every cell asks.
inline Platform& CurrentPlatform() {
  static Platform current = NativePlatform();
  return current;
}

inline Clock& SystemClock() { return *CurrentPlatform().clock; }
inline Locale& UserLocale() { return *CurrentPlatform().locale; }
inline Files& FileSystem() { return *CurrentPlatform().files; }
inline AnsiCodec& Ansi() { return *CurrentPlatform().ansi; }

// Replaces the non-null members for its lifetime.
class ScopedPlatform {
 public:
  explicit ScopedPlatform(const Platform& replacement);
  ~ScopedPlatform();
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  Platform saved_;
};

}  // namespace ohm
