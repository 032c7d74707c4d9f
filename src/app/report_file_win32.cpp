/*
 * Chooses the report's path on first use and deletes the report if it was marked as written.
 * DeleteIfWritten uses the stored path, so Path must have run before.
 */
#include "app/report_file_win32.h"

#include <windows.h>

#include "app/report_path.h"
#include "platform/exe_folder.h"
#include "platform/platform.h"

namespace ohm {

bool IsWritableFolder(const Text& folder) {
  const DWORD attributes = GetFileAttributesW(W(folder));
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  wchar_t probe[MAX_PATH] = {};
  // With 0 as the number, Windows creates the file, which proves write access.
  if (!GetTempFileNameW(W(folder), L"ohm", 0, probe)) return false;
  DeleteFileW(probe);
  return true;
}

const Text& ReportFile::Path() {
  if (!found_) {
    const Text folder = GetExeFolder();
    path_ = ChooseReportPath(folder, IsWritableFolder(folder), FileSystem().TempFolder());
    // Kept apart from path_, because an empty path is also an answer and must not repeat the
    // probe.
    found_ = true;
  }
  return path_;
}

void ReportFile::DeleteIfWritten() {
  if (written_) DeleteFileW(W(path_));
}

}  // namespace ohm
