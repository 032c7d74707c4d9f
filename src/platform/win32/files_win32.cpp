/*
 * Carries out the program's file work through Win32 handles: whole reads, writes, appends,
 * replacement by way of a temporary file, locked files and the standard folders. Paths come in as
 * views and pass through ToPath, which gives the terminated copy the system calls need. The write
 * paths share WriteAll, and open handles are handed out inside small objects whose destructors
 * close them. Failures are reported by a false, null or empty result, with the reason left in the
 * thread's last error, so cleanup that could change that code saves and restores it. LastError
 * must therefore be called on the same thread, before another system call.
 */
#include "platform/win32/files_win32.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win32/error_text_win32.h"
#include "platform/win32/file_handles_win32.h"

namespace ohm {

namespace {

// A path with an embedded zero would name a different file: refuse it.
bool ToPath(TextView path, Text& out) {
  if (path.find(u'\0') != TextView::npos) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  out.assign(path);
  return true;
}

// WriteFile takes a 32-bit count and may write less than asked, so the block goes out in chunks of
// at most 1 GiB, advancing by what was really written. A block of 2.5 GiB takes at least three
// calls; a count of 0 succeeds without touching the file.
bool WriteAll(HANDLE file, const void* bytes, std::size_t count) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const DWORD chunk = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr)) return false;
    // A successful call that wrote nothing would otherwise repeat forever. It sets no error of its
    // own, so one is supplied.
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    p += written;
    count -= written;
  }
  return true;
}

// With owned false the handle outlives the object, as the process's standard output must.
class HandleOutputFile final : public OutputFile {
 public:
  HandleOutputFile(HANDLE file, bool owned) : file_(file), owned_(owned) {}
  ~HandleOutputFile() override {
    if (owned_) CloseHandle(file_);
  }
  HandleOutputFile(const HandleOutputFile&) = delete;
  HandleOutputFile& operator=(const HandleOutputFile&) = delete;

  bool Write(const void* bytes, std::size_t count) override { return WriteAll(file_, bytes, count); }

  std::uint64_t Size() override {
    LARGE_INTEGER size{};
    // Pipes and consoles have no size to ask for and give 0, as a failed query does.
    if (GetFileType(file_) != FILE_TYPE_DISK || !GetFileSizeEx(file_, &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
  }

 private:
  HANDLE file_;
  bool owned_;
};

std::unique_ptr<OutputFile> Owned(HANDLE file) {
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<HandleOutputFile>(file, true);
}

// The folder part with its separator; "." when the path has none.
Text FolderOf(const Text& path) {
  // For "C:\a\b.ini" this gives "C:\a\", and for "b.ini" it gives ".".
  const std::size_t separator = path.find_last_of(u"\\/");
  return separator == Text::npos ? Text(u".") : path.substr(0, separator + 1);
}

// The writers lock one byte far past any end rather than the data, so that
// plain readers of the file never meet the lock.
constexpr DWORD kLockOffsetHigh = 0x7fffffff;

// Holds a handle that OpenLocked has already locked, so the lock lasts exactly as long as this
// object.
class HandleLockedFile final : public LockedFile {
 public:
  explicit HandleLockedFile(HANDLE file) : file_(file) {}
  ~HandleLockedFile() override { CloseHandle(file_); }  // closing drops the lock
  HandleLockedFile(const HandleLockedFile&) = delete;
  HandleLockedFile& operator=(const HandleLockedFile&) = delete;

  bool ReadAll(std::string& bytes, std::size_t max_bytes) override { return ReadFrom(0, bytes, max_bytes); }

  bool ReadTail(std::string& bytes, std::size_t max_bytes, bool& whole) override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file_, &size)) return false;
    const auto length = static_cast<std::uint64_t>(size.QuadPart);
    // With 100 bytes in the file and max_bytes of 30, whole is false and reading starts at 70. A
    // file of 30 bytes or fewer is read from 0.
    whole = length <= max_bytes;
    return ReadFrom(whole ? 0 : static_cast<LONGLONG>(length - max_bytes), bytes, max_bytes);
  }

  // Opened with FILE_APPEND_DATA alone: every write goes to the end.
  bool Append(const void* bytes, std::size_t count) override { return WriteAll(file_, bytes, count); }

 private:
  bool ReadFrom(LONGLONG at, std::string& bytes, std::size_t max_bytes) {
    bytes.clear();
    LARGE_INTEGER start{};
    start.QuadPart = at;
    // Reads share one file pointer, so each call sets it first; earlier reads or appends cannot
    // shift the result.
    if (!SetFilePointerEx(file_, start, nullptr, FILE_BEGIN)) return false;
    char chunk[16384];
    while (bytes.size() < max_bytes) {
      const std::size_t left = max_bytes - bytes.size();
      DWORD read = 0;
      if (!::ReadFile(file_, chunk, static_cast<DWORD>(left < sizeof chunk ? left : sizeof chunk), &read, nullptr)) {
        return false;
      }
      if (read == 0) break;
      bytes.append(chunk, read);
    }
    return true;
  }

  HANDLE file_;
};

// The program's folder inside a known folder of the user's; empty when the
// system names none.
Text OhmbrookFolderIn(REFKNOWNFOLDERID known) {
  PWSTR folder = nullptr;
  Text path;
  if (SUCCEEDED(SHGetKnownFolderPath(known, 0, nullptr, &folder)) && folder[0] != L'\0') {
    path = U(folder);
    if (path.back() != u'\\') path += u'\\';
    path += u"Ohmbrook";
  }
  // The shell's buffer is to be freed whether or not the call succeeded; freeing null does
  // nothing.
  CoTaskMemFree(folder);
  return path;
}

// Deleting the temporary file may overwrite the last error, so the code of the original failure is
// put back for the caller.
bool FailAndDelete(const wchar_t* temp) {
  const DWORD error = GetLastError();
  DeleteFileW(temp);
  SetLastError(error);
  return false;
}

}  // namespace

std::unique_ptr<OutputFile> Win32Files::CreateForWrite(TextView path) {
  Text native;
  if (!ToPath(path, native)) return nullptr;
  return Owned(ohm::CreateForWrite(native));
}

std::unique_ptr<OutputFile> Win32Files::OpenForAppend(TextView path) {
  Text native;
  if (!ToPath(path, native)) return nullptr;
  // Without FILE_WRITE_DATA in the access rights, the system places each write at the current end,
  // even when another process has appended meanwhile.
  return Owned(CreateFileW(W(native), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::unique_ptr<OutputFile> Win32Files::StandardOutput() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return std::make_unique<HandleOutputFile>(out, false);
}

// Reads at most max_bytes. A longer file still gives true, with its first max_bytes; a read error
// gives false and no bytes.
bool Win32Files::ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) {
  bytes.clear();
  Text native;
  if (!ToPath(path, native)) return false;
  HANDLE file = OpenForRead(native);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // The size serves just to reserve memory. The loop below ends at a read of 0 bytes, so a file
  // that grows or shrinks meanwhile does no harm.
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    const auto known = static_cast<std::uint64_t>(size.QuadPart);
    bytes.reserve(known < max_bytes ? static_cast<std::size_t>(known) : max_bytes);
  }
  char chunk[16384];
  bool ok = true;
  while (bytes.size() < max_bytes) {
    const std::size_t left = max_bytes - bytes.size();
    const DWORD want = static_cast<DWORD>(left < sizeof chunk ? left : sizeof chunk);
    DWORD read = 0;
    if (!::ReadFile(file, chunk, want, &read, nullptr)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    bytes.append(chunk, read);
  }
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (!ok) {
    bytes.clear();
    SetLastError(error);
  }
  return ok;
}

// The new content is complete and flushed under a temporary name before it takes the target's
// place, so a failure before the move leaves the old file untouched.
bool Win32Files::ReplaceFileContents(TextView path, const std::string& bytes) {
  Text target;
  if (!ToPath(path, target)) return false;
  if (target.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  wchar_t temp[MAX_PATH] = {};
  // The temporary file lies in the target's own folder, which keeps the final move a rename within
  // one volume. Passing 0 makes the call create the file, hence the deletion on each failure from
  // here on.
  if (!GetTempFileNameW(W(FolderOf(target)), L"ohm", 0, temp)) return false;
  HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FailAndDelete(temp);
  bool ok = WriteAll(file, bytes.data(), bytes.size()) && FlushFileBuffers(file);
  // Taken before CloseHandle can change it. A failing close counts as an error too, but does not
  // displace an earlier one.
  DWORD error = GetLastError();
  if (!CloseHandle(file) && ok) {
    ok = false;
    error = GetLastError();
  }
  if (!ok) {
    SetLastError(error);
    return FailAndDelete(temp);
  }
  if (!MoveFileExW(temp, W(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return FailAndDelete(temp);
  }
  return true;
}

bool Win32Files::RemoveFile(TextView path) {
  Text native;
  return ToPath(path, native) && DeleteFileW(W(native));
}

bool Win32Files::Exists(TextView path) {
  Text native;
  return ToPath(path, native) && FileExists(native);
}

Text Win32Files::TempFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // A result above MAX_PATH is the size needed, not a length written.
  if (length == 0 || length > MAX_PATH) return Text();
  return Text(U(folder), length);
}

Text Win32Files::ExecutablePath() {
  Text path(kPathChars, u'\0');
  while (path.size() <= 32768) {
    const DWORD length = GetModuleFileNameW(nullptr, W(path.data()), static_cast<DWORD>(path.size()));
    if (length == 0) return Text();
    // A length equal to the buffer size means the path was cut, so the buffer doubles and the call
    // is repeated until the path fits or the size passes 32768.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
  return Text();
}

Text Win32Files::UserSettingsFolder() {
#ifdef OHMBROOK_TEST_HOOKS
  Text own = StateFolderOverride();
  if (!own.empty()) return own;
#endif
  // The roaming folder: settings follow the user from machine to machine.
  return OhmbrookFolderIn(FOLDERID_RoamingAppData);
}

Text Win32Files::StateFolderOverride() {
  wchar_t own[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"OHMBROOK_STATE_DIR", own, MAX_PATH);
  // Zero means unset or empty. A value too long for the buffer returns the size it needs, MAX_PATH
  // or more, and is ignored rather than cut.
  return length > 0 && length < MAX_PATH ? Text(U(own), length) : Text();
}

Text Win32Files::UserStateFolder() {
  // The local folder: the history belongs to this machine's batteries.
  return OhmbrookFolderIn(FOLDERID_LocalAppData);
}

std::unique_ptr<LockedFile> Win32Files::OpenLocked(TextView path) {
  Text native;
  if (!ToPath(path, native)) return nullptr;
  HANDLE file = CreateFileW(W(native), GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  // Without LOCKFILE_FAIL_IMMEDIATELY this waits until another holder lets go, so the caller may
  // block here.
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return nullptr;
  }
  return std::make_unique<HandleLockedFile>(file);
}

bool Win32Files::CreateFolder(TextView path) {
  Text native;
  if (!ToPath(path, native)) return false;
  if (CreateDirectoryW(W(native), nullptr)) return true;
  // Saved before the attribute query can replace it. An existing folder counts as success, while
  // an existing file of that name fails with this code.
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesW(W(native));
  if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return true;
  }
  SetLastError(error);
  return false;
}

int Win32Files::LastError() { return static_cast<int>(GetLastError()); }

Text Win32Files::ErrorMessage(int code) {
  Text text;
  // The result is not needed: a code without a message leaves the text empty.
  LookUpErrorText(static_cast<DWORD>(code), text);
  return text;
}

}  // namespace ohm
