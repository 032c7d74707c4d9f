/* Loaded into the system's 64-bit wineserver when it serves the 32-bit
 * processes that run under qemu-i386. The server reads and writes a client's
 * memory through ptrace or /proc/<pid>/mem at the client's own addresses, but
 * qemu keeps guest address A at host address A + its guest base: without the
 * shift every such access (ReadProcessMemory, the module lists of psapi and
 * tool help) fails. The loader starts qemu with the fixed base given here.
 * Reads go through process_vm_readv, which honours page protections: qemu
 * keeps the guest's unmapped space as inaccessible host pages, which a
 * forced ptrace or /proc read would find readable. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <errno.h>
#include <sys/uio.h>
#include <unistd.h>

static off_t guest_base(void) {
  const char *text = getenv("OHM_QEMU_GUEST_BASE");
  return text ? (off_t)strtoull(text, NULL, 0) : 0;
}

/* The process whose memory the descriptor opens, or 0. */
static int memory_process(int fd) {
  char link[64], target[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, target, sizeof target - 1);
  if (length < 10) return 0;
  target[length] = 0;
  if (strncmp(target, "/proc/", 6) != 0 || strcmp(target + length - 4, "/mem") != 0) return 0;
  return atoi(target + 6);
}

static ssize_t read_guest(int pid, void *buffer, size_t size, off_t address) {
  struct iovec local = { buffer, size }, remote = { (void *)(address + guest_base()), size };
  ssize_t done = process_vm_readv(pid, &local, 1, &remote, 1, 0);
  if (done <= 0) {
    errno = EIO;
    return -1;
  }
  return done;
}

ssize_t pread(int fd, void *buffer, size_t size, off_t offset) {
  static ssize_t (*real)(int, void *, size_t, off_t);
  if (!real) real = (ssize_t (*)(int, void *, size_t, off_t))dlsym(RTLD_NEXT, "pread");
  int pid = memory_process(fd);
  if (pid) return read_guest(pid, buffer, size, offset);
  return real(fd, buffer, size, offset);
}

ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset) {
  static ssize_t (*real)(int, const void *, size_t, off_t);
  if (!real) real = (ssize_t (*)(int, const void *, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  if (memory_process(fd)) offset += guest_base();
  return real(fd, buffer, size, offset);
}

long ptrace(int request, ...) {
  static long (*real)(int, ...);
  if (!real) real = (long (*)(int, ...))dlsym(RTLD_NEXT, "ptrace");
  va_list args;
  va_start(args, request);
  int pid = va_arg(args, int);
  char *address = va_arg(args, char *);
  void *data = va_arg(args, void *);
  va_end(args);
  enum { PEEKTEXT = 1, PEEKDATA = 2, POKETEXT = 4, POKEDATA = 5 };
  if (request == PEEKTEXT || request == PEEKDATA) {
    long word;
    if (read_guest(pid, &word, sizeof word, (off_t)address) != (ssize_t)sizeof word) return -1;
    errno = 0;
    return word;
  }
  if (request == POKETEXT || request == POKEDATA) address += guest_base();
  return real(request, pid, address, data);
}
