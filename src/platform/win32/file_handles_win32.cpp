#include "platform/win32/file_handles_win32.h"

namespace ohm {

HANDLE OpenForRead(const Text& path) {
  return CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

HANDLE CreateForWrite(const Text& path) {
  return CreateFileW(W(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
}

bool FileExists(const Text& path) { return GetFileAttributesW(W(path)) != INVALID_FILE_ATTRIBUTES; }

namespace {

// Reads the whole file into a new clipboard block; 0 or the error code.
DWORD FillClipboard(HANDLE file) {
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return GetLastError();
  // The block holds the file and a terminator in one 32-bit size.
  if (high != 0 || size > MAXDWORD - 2) return ERROR_NOT_ENOUGH_MEMORY;

  // The clipboard takes movable memory only.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size + 2);
  if (block == nullptr) return GetLastError();
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  if (bytes == nullptr) {
    const DWORD error = GetLastError();
    GlobalFree(block);
    return error;
  }
  DWORD read = 0;
  if (!::ReadFile(file, bytes, size, &read, nullptr)) {
    const DWORD error = GetLastError();
    GlobalUnlock(block);
    GlobalFree(block);
    return error;
  }
  // Terminates at the last whole code unit of what was actually read.
  const DWORD end = read & ~DWORD{1};
  bytes[end] = 0;
  bytes[end + 1] = 0;
  GlobalUnlock(block);
  if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
    const DWORD error = GetLastError();
    GlobalFree(block);
    return error != 0 ? error : ERROR_CLIPBOARD_NOT_OPEN;
  }
  return 0;
}

}  // namespace

DWORD CopyFileToClipboard(const Text& path) {
  EmptyClipboard();
  DWORD result = 0;
  HANDLE file = OpenForRead(path);
  if (file == INVALID_HANDLE_VALUE) {
    result = GetLastError();
  } else {
    result = FillClipboard(file);
    CloseHandle(file);
  }
  CloseClipboard();
  return result;
}

}  // namespace ohm
