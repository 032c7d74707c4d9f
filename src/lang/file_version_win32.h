// The FileVersion text of an executable's version resource.
#pragma once

#include <optional>

#include "core/text.h"

namespace ohm {

// At most 254 characters, without blanks at either end; nothing when the file
// has no version resource or no FileVersion.
std::optional<Text> ReadFileVersion(TextView path);

}  // namespace ohm
