// Files opened the way the program's readers and writers share them, and the
// clipboard copy of a UTF-16 text file.
#pragma once

#include <windows.h>

#include "core/text.h"

namespace ohm {

// Shares reading and writing with others; INVALID_HANDLE_VALUE on failure.
HANDLE OpenForRead(const Text& path);
// Creates or truncates the file, sharing reading only; INVALID_HANDLE_VALUE on failure.
HANDLE CreateForWrite(const Text& path);
// A folder counts too.
bool FileExists(const Text& path);

// The caller has opened the clipboard; this empties it, puts the file's bytes
// on it as UTF-16 text and closes it. 0 on success, else the system error code.
DWORD CopyFileToClipboard(const Text& path);

}  // namespace ohm
