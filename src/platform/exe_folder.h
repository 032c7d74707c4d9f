// The folder the program runs from: the settings file, the language file and
// the report sit beside the executable.
#pragma once

#include "core/text.h"

namespace ohm {

// The executable's folder without the trailing separator; the whole path when
// it has no separator.
Text GetExeFolder();

}  // namespace ohm
