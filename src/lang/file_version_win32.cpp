/*
 * Reads the FileVersion text of a file through routines of version.dll that are looked up at run
 * time. ReadFileVersion loads the library and fills a VersionRoutines table; ReadWith uses it to
 * copy the version resource into a block and to query that block through QueryText. The views that
 * QueryText yields point into the block, so the text is copied out before the block goes.
 */
#include "lang/file_version_win32.h"

#include <windows.h>

#include <vector>

#include "core/format.h"
#include "core/text_utils.h"
#include "platform/win32/system_library_win32.h"

namespace ohm {

namespace {

// version.dll is no KnownDLL: imported, a copy beside the program would be
// loaded in its place. It is taken from the system folder when needed.
struct VersionRoutines {
  DWORD(WINAPI* info_size)(LPCWSTR, LPDWORD) = nullptr;
  BOOL(WINAPI* info)(LPCWSTR, DWORD, DWORD, LPVOID) = nullptr;
  BOOL(WINAPI* query_value)(LPCVOID, LPCWSTR, LPVOID*, PUINT) = nullptr;
};

// On success the value is a view into the block and lasts no longer than it. The length counts
// characters here, and the loop stops at the first zero within it.
bool QueryText(const VersionRoutines& version, std::vector<char>& block, const Text& name, TextView& value) {
  void* data = nullptr;
  UINT length = 0;
  if (!version.query_value(block.data(), W(name), &data, &length) || data == nullptr) return false;
  const auto* chars = static_cast<const char16_t*>(data);
  std::size_t size = 0;
  while (size < length && chars[size] != u'\0') ++size;  // length may count the terminator
  value = TextView(chars, size);
  return true;
}

std::optional<Text> ReadWith(const VersionRoutines& version, const Text& file) {
  DWORD ignored = 0;
  const DWORD size = version.info_size(W(file), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> block(size);
  if (!version.info(W(file), 0, size, block.data())) return std::nullopt;

  // The table to read when the file lists no translation, or lists one that has no string table.
  Text table = u"040904E4";
  void* data = nullptr;
  UINT length = 0;
  // For this query the length is in bytes: 4 is one pair of WORDs, and only the first pair is
  // used.
  if (version.query_value(block.data(), L"\\VarFileInfo\\Translation", &data, &length) && data && length >= 4) {
    const auto* pair = static_cast<const WORD*>(data);
    // Language first, then code page, four hex digits each: 0x0409 and 0x04B0 give 040904B0.
    const Text found = Format(u"%4.4X%4.4X", pair[0], pair[1]);
    TextView probe;
    // Only whether the table exists matters here; the probed text is not used.
    if (QueryText(version, block, u"\\StringFileInfo\\" + found + u"\\", probe)) table = found;
  }
  TextView value;
  if (!QueryText(version, block, u"\\StringFileInfo\\" + table + u"\\FileVersion", value)) return std::nullopt;
  return Text(TrimBlanks(CopyBounded(value)));
}

}  // namespace

std::optional<Text> ReadFileVersion(TextView path) {
  HMODULE library = LoadSystemLibrary(L"version.dll");
  if (!library) return std::nullopt;
  VersionRoutines version;
  std::optional<Text> result;
  // ReadWith calls all three pointers without checks, so it runs only when each lookup succeeded.
  if (FindRoutine(library, "GetFileVersionInfoSizeW", version.info_size) &&
      FindRoutine(library, "GetFileVersionInfoW", version.info) && FindRoutine(library, "VerQueryValueW", version.query_value)) {
    result = ReadWith(version, Text(path));
  }
  // The result owns its characters, so it outlives the library.
  FreeLibrary(library);
  return result;
}

}  // namespace ohm
