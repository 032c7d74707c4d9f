// A folder made with those above it that are missing.
#pragma once

#include "core/text.h"
#include "platform/files.h"

namespace ohm {

// From the top down; true when the folder exists afterwards.
bool MakeFolders(Files& files, TextView folder);

}  // namespace ohm
