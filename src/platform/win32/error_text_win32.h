// The system's text for an error code.
#pragma once

#include <windows.h>

#include "core/text.h"

namespace ohm {

inline constexpr std::size_t kErrorTextChars = 1024;

// The system's message for the code, line end included; false when there is
// none. A message of 1,024 characters or more gives true and an empty text.
bool LookUpErrorText(DWORD code, Text& text);
// The same, with "Unknown Error" when the system has no message.
Text GetErrorText(DWORD code);

}  // namespace ohm
