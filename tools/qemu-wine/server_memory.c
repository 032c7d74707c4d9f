/* Loaded into the system's 64-bit wineserver when it serves the 32-bit
 * processes that run under qemu-i386. The server reads and writes a client's
 * memory through ptrace or /proc/<pid>/mem at the client's own addresses, but
 * qemu keeps guest address A at host address A + its guest base: without the
 * shift every such access (ReadProcessMemory, the module lists of psapi and
 * tool help) fails. The loader starts qemu with the fixed base given here. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static off_t guest_base(void) {
  const char *text = getenv("OHM_QEMU_GUEST_BASE");
  return text ? (off_t)strtoull(text, NULL, 0) : 0;
}

static int is_process_memory(int fd) {
  char link[64], target[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, target, sizeof target - 1);
  if (length < 10) return 0;
  target[length] = 0;
  return strncmp(target, "/proc/", 6) == 0 && strcmp(target + length - 4, "/mem") == 0;
}

ssize_t pread(int fd, void *buffer, size_t size, off_t offset) {
  static ssize_t (*real)(int, void *, size_t, off_t);
  if (!real) real = (ssize_t (*)(int, void *, size_t, off_t))dlsym(RTLD_NEXT, "pread");
  if (is_process_memory(fd)) offset += guest_base();
  return real(fd, buffer, size, offset);
}

ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset) {
  static ssize_t (*real)(int, const void *, size_t, off_t);
  if (!real) real = (ssize_t (*)(int, const void *, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  if (is_process_memory(fd)) offset += guest_base();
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
  if (request == PEEKTEXT || request == PEEKDATA || request == POKETEXT || request == POKEDATA)
    address += guest_base();
  return real(request, pid, address, data);
}
