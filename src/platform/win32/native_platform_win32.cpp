/*
 * Hands out one set of Windows services as pointers; the function's static objects keep them valid
 * after it returns.
 */
#include "platform/platform.h"
#include "platform/win32/ansi_codec_win32.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/files_win32.h"
#include "platform/win32/locale_win32.h"

namespace ohm {

Platform NativePlatform() {
  static Win32Clock clock;
  static Win32Locale locale;
  static Win32Files files;
  static Win32AnsiCodec ansi;
  return Platform{&clock, &locale, &files, &ansi};
}

}  // namespace ohm
