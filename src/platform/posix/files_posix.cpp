/*
 * Does the file work through system calls. A path passed in goes through NativePath first, which
 * turns it into bytes or refuses it. A null or false result leaves a code for the calling thread,
 * which LastError returns and ErrorMessage can put into words. Opened outputs and locked files
 * come back as objects holding a descriptor, and WriteAll carries their writes as well as those of
 * ReplaceFileContents. That method fills a temporary file beside the target and renames it over
 * the target, so the target's name never stands for half-written contents.
 */
#include "platform/posix/files_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/config_home.h"
#include "platform/file_name_bytes.h"

namespace ohm {

namespace {

// errno as the failing call left it; later successful calls do not clear it.
thread_local int t_last_error = 0;

// Returns false so that a caller can record the code and fail in one return statement.
bool Fail(int code) {
  t_last_error = code;
  return false;
}

// Must run before any other system call, such as a close, that could overwrite errno.
bool FailWithErrno() { return Fail(errno); }

// A path with an embedded zero would name a different file: refuse it.
// Bytes that came in as no UTF-8 go out as the same bytes.
bool NativePath(TextView path, std::string& out) {
  if (path.find(u'\0') != TextView::npos) return Fail(EINVAL);
  out = FileNameBytes(path);
  return true;
}

// A write may take fewer bytes than asked, so the loop goes on from where the last one stopped. On
// failure, part of the bytes may already be in the file.
bool WriteAll(int fd, const void* bytes, std::size_t count) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t n = ::write(fd, p, count);
    if (n < 0) {
      // A signal came before anything was written; the same bytes are tried again.
      if (errno == EINTR) continue;
      return FailWithErrno();
    }
    // No progress and no errno: reported as an I/O error, since trying again could loop forever.
    if (n == 0) return Fail(EIO);
    p += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

class FdOutputFile final : public OutputFile {
 public:
  FdOutputFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdOutputFile() override {
    if (owned_) ::close(fd_);
  }
  FdOutputFile(const FdOutputFile&) = delete;
  FdOutputFile& operator=(const FdOutputFile&) = delete;

  bool Write(const void* bytes, std::size_t count) override { return WriteAll(fd_, bytes, count); }

  std::uint64_t Size() override {
    struct stat st {};
    // Pipes and terminals have no meaningful size and count as 0, as does a failed query.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
  }

 private:
  int fd_;
  bool owned_;
};

std::unique_ptr<OutputFile> OpenOutput(TextView path, int flags) {
  std::string native;
  if (!NativePath(path, native)) return nullptr;
  // The mode 0666 is cut down by the process's umask. O_CLOEXEC keeps the descriptor from leaking
  // into programs started later.
  const int fd = ::open(native.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    FailWithErrno();
    return nullptr;
  }
  return std::make_unique<FdOutputFile>(fd, true);
}

// Keeps the slash, so a file name can be appended directly: "a/b" gives "a/", "/b" gives "/", and
// "b" gives an empty string, meaning the current folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a new file beside the target that no one else uses; -1 on failure.
int CreateUniqueTemp(const std::string& folder, std::string& temp_path) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = folder + ".ohm" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    // O_EXCL makes the open fail if the name is taken, so an existing file is never reused. Only
    // that failure moves on to the next counter value; errno is left for the caller to record.
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Puts the rename itself on disk, as syncing a file does not cover its folder's entry. Best
// effort: the contents are already in place, so failures are not reported.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class FdLockedFile final : public LockedFile {
 public:
  explicit FdLockedFile(int fd) : fd_(fd) {}
  ~FdLockedFile() override { ::close(fd_); }  // closing drops the lock
  FdLockedFile(const FdLockedFile&) = delete;
  FdLockedFile& operator=(const FdLockedFile&) = delete;

  bool ReadAll(std::string& bytes, std::size_t max_bytes) override { return ReadFrom(0, bytes, max_bytes); }

  bool ReadTail(std::string& bytes, std::size_t max_bytes, bool& whole) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return FailWithErrno();
    const auto size = static_cast<std::uint64_t>(st.st_size);
    whole = size <= max_bytes;
    // With 1000 bytes in the file and a limit of 300, reading starts at 700 and whole is false.
    return ReadFrom(whole ? 0 : static_cast<off_t>(size - max_bytes), bytes, max_bytes);
  }

  // O_APPEND puts the one write at the end, whatever another writer did.
  bool Append(const void* bytes, std::size_t count) override { return WriteAll(fd_, bytes, count); }

 private:
  // Stops at the end of the file or at the limit, whichever comes first. After a failure, bytes
  // keeps what was read until then.
  bool ReadFrom(off_t at, std::string& bytes, std::size_t max_bytes) {
    bytes.clear();
    char chunk[16384];
    while (bytes.size() < max_bytes) {
      const std::size_t want = max_bytes - bytes.size() < sizeof chunk ? max_bytes - bytes.size() : sizeof chunk;
      // pread takes its own position, so the descriptor's offset plays no part in repeated reads.
      const ssize_t n = ::pread(fd_, chunk, want, at);
      if (n < 0) {
        if (errno == EINTR) continue;
        return FailWithErrno();
      }
      if (n == 0) break;
      bytes.append(chunk, static_cast<std::size_t>(n));
      at += n;
    }
    return true;
  }

  int fd_;
};

// glibc offers the GNU strerror_r, other C libraries the XSI one.
[[maybe_unused]] const char* MessageOf(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* MessageOf(const char* result, const char*) { return result; }

}  // namespace

std::unique_ptr<OutputFile> PosixFiles::CreateForWrite(TextView path) { return OpenOutput(path, O_TRUNC); }

std::unique_ptr<OutputFile> PosixFiles::OpenForAppend(TextView path) { return OpenOutput(path, O_APPEND); }

std::unique_ptr<OutputFile> PosixFiles::StandardOutput() {
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags == -1) {
    FailWithErrno();
    return nullptr;
  }
  // O_RDONLY is zero on Linux and cannot be tested as a bit, hence the mask and comparison.
  if ((flags & O_ACCMODE) == O_RDONLY) {
    Fail(EBADF);
    return nullptr;
  }
  // Not owned: destroying the object must leave the process's standard output open.
  return std::make_unique<FdOutputFile>(STDOUT_FILENO, false);
}

bool PosixFiles::ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) {
  bytes.clear();
  std::string native;
  if (!NativePath(path, native)) return false;
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FailWithErrno();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // Only saves reallocations. The loop below reads to the real end, so a file that reports size
    // 0, as many under /proc do, is still read.
    bytes.reserve(static_cast<std::size_t>(st.st_size) < max_bytes ? static_cast<std::size_t>(st.st_size) : max_bytes);
  }
  char chunk[16384];
  bool ok = true;
  while (bytes.size() < max_bytes) {
    const std::size_t want = max_bytes - bytes.size() < sizeof chunk ? max_bytes - bytes.size() : sizeof chunk;
    const ssize_t n = ::read(fd, chunk, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = FailWithErrno();
      break;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // A failed read hands back nothing rather than a part. Reaching max_bytes is no failure: the
  // text is cut there and the result is true.
  if (!ok) bytes.clear();
  return ok;
}

bool PosixFiles::ReplaceFileContents(TextView path, const std::string& bytes) {
  std::string target;
  if (!NativePath(path, target)) return false;
  if (target.empty()) return Fail(ENOENT);
  const std::string folder = FolderOf(target);
  std::string temp;
  const int fd = CreateUniqueTemp(folder, temp);
  if (fd < 0) return FailWithErrno();

  // The new file keeps the permissions of the one it replaces.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);

  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  // Data must be on disk before the rename; otherwise a crash could leave the target's name on an
  // incomplete file.
  if (ok && ::fsync(fd) != 0) ok = FailWithErrno();
  // Closes in either case, but records its error only if nothing failed earlier, so the first
  // cause is kept.
  if (::close(fd) != 0 && ok) ok = FailWithErrno();
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = FailWithErrno();
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool PosixFiles::RemoveFile(TextView path) {
  std::string native;
  if (!NativePath(path, native)) return false;
  // FailWithErrno returns false, so the right side records the error and gives the result.
  return ::unlink(native.c_str()) == 0 || FailWithErrno();
}

bool PosixFiles::Exists(TextView path) {
  std::string native;
  if (!NativePath(path, native)) return false;
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 || FailWithErrno();
}

Text PosixFiles::TempFolder() {
  const char* env = std::getenv("TMPDIR");
  Text folder = (env != nullptr && *env != '\0') ? FileNameFromBytes(env) : Text(u"/tmp");
  if (folder.back() != u'/') folder += u'/';
  return folder;
}

Text PosixFiles::ExecutablePath() {
  // The link stays the same while the process runs: one read serves the
  // language file, the settings and the rest.
  static Text found;
  // Only a successful result is kept; after a failure the next call tries again.
  if (!found.empty()) return found;
  std::string buffer(256, '\0');
  while (buffer.size() <= 65536) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) {
      FailWithErrno();
      return Text();
    }
    // readlink cuts silently, so a completely filled buffer may hold a shortened path. A path of
    // 300 bytes fills the first 256, then fits when the buffer is 512.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      found = FileNameFromBytes(buffer);
      return found;
    }
    buffer.resize(buffer.size() * 2);
  }
  Fail(ENAMETOOLONG);
  return Text();
}

Text PosixFiles::UserSettingsFolder() {
  Text base = XdgConfigHome(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  // Without a base the result stays empty, rather than becoming a folder under the root.
  if (base.empty()) return base;
  if (base.back() != u'/') base += u'/';
  return base + u"ohmbrook";
}

Text PosixFiles::StateFolderOverride() {
  const char* own = std::getenv("OHMBROOK_STATE_DIR");
  // A variable set to nothing counts as unset. The folder is taken as given, with no subfolder
  // added.
  return own != nullptr && *own != '\0' ? FileNameFromBytes(own) : Text();
}

Text PosixFiles::UserStateFolder() {
  Text base = XdgStateHome(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (base.empty()) return base;
  if (base.back() != u'/') base += u'/';
  return base + u"ohmbrook";
}

std::unique_ptr<LockedFile> PosixFiles::OpenLocked(TextView path) {
  std::string native;
  if (!NativePath(path, native)) return nullptr;
  const int fd = ::open(native.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    FailWithErrno();
    return nullptr;
  }
  // Waits until the present holder lets go. The lock belongs to the open file, so opening the same
  // path again in this process waits too, even on the same thread.
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks still takes single appends whole.
    if (errno == ENOLCK || errno == EOPNOTSUPP) break;
    FailWithErrno();
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FdLockedFile>(fd);
}

bool PosixFiles::CreateFolder(TextView path) {
  std::string native;
  if (!NativePath(path, native)) return false;
  if (::mkdir(native.c_str(), 0777) == 0) return true;
  // Saved because the stat below may overwrite errno. An existing folder counts as success, but a
  // file of that name fails with EEXIST.
  const int error = errno;
  struct stat st {};
  if (error == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  return Fail(error);
}

int PosixFiles::LastError() { return t_last_error; }

Text PosixFiles::ErrorMessage(int code) {
  if (code <= 0) return Text();
  char buffer[256] = {};
  // The return type of strerror_r picks the MessageOf overload, so the same line compiles with
  // either form.
  const char* message = MessageOf(::strerror_r(code, buffer, sizeof buffer), buffer);
  // The C library names codes it does not know "Unknown error N".
  if (message == nullptr || *message == '\0' || std::strncmp(message, "Unknown error", 13) == 0) return Text();
  return FromUtf8(message);
}

}  // namespace ohm
