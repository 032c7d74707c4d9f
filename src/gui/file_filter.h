// The filter list of the save-file dialog.
#pragma once

#include <span>

#include "core/text.h"

namespace ohm {

struct FileFilterEntry {
  TextView Name;     // "Text File"
  TextView Pattern;  // "*.txt"
};

inline constexpr std::size_t kFileFilterChars = 1024;

// "Name (Pattern)", zero, "Pattern", zero for each entry, then one more zero,
// so that the list ends with two. The returned text holds those zeros itself
// and is at most 1,024 characters long. An entry that does not fit is left
// out together with all that follow it, so that the dialog's 1-based filter
// index keeps meaning the entry at that position.
Text BuildFileFilter(std::span<const FileFilterEntry> entries);

}  // namespace ohm
