// File names as the Linux kernel keeps them: bytes, mostly UTF-8 but not
// always. A name that is not UTF-8 must still name the same file, so the
// bytes that are no UTF-8 pass through the program's UTF-16 as the low
// surrogates U+DC80 to U+DCFF, which valid text never holds alone.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace ohm {

// UTF-8 decoded; each byte of an invalid sequence becomes U+DC00 + byte.
Text FileNameFromBytes(std::string_view bytes);
// The bytes again: UTF-8, and each lone U+DC80 to U+DCFF its byte.
std::string FileNameBytes(TextView name);

}  // namespace ohm
