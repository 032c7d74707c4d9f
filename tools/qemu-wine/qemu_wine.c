/* Loaded into every 32-bit Wine process that runs under qemu-i386 (through the
 * private root's etc/ld.so.preload), it mends three faults of qemu-user 7.2
 * that Wine relies on. Built freestanding: no 32-bit libc headers are needed,
 * so the few kernel and glibc layouts used are spelled out here. */
#include <stddef.h>
#include <stdarg.h>

#define EXPORT __attribute__((visibility("default")))

long raw_syscall(long nr, long a1, long a2, long a3, long a4, long a5, long a6);
int *__errno_location(void);
int __sigaction(int sig, const void *act, void *old);
void *dlsym(void *handle, const char *name);
void *malloc(size_t size);
void free(void *p);

enum {
  NR_getpid = 20, NR_munmap = 91, NR_modify_ldt = 123, NR_sched_yield = 158,
  NR_rt_sigprocmask = 175, NR_mmap2 = 192, NR_gettid = 224, NR_set_thread_area = 243,
  NR_tgkill = 270,
};
enum { E_SRCH = 3, E_AGAIN = 11, E_EXIST = 17, E_INVAL = 22, E_NOSYS = 38 };
#define RTLD_NEXT ((void *)-1L)

static long fail_with(int error) {
  *__errno_location() = error;
  return -1;
}

static long checked(long result) {
  if ((unsigned long)result > -4096UL) return fail_with((int)-result);
  return result;
}

/* Mend 1. qemu ignores MAP_FIXED_NOREPLACE and takes the address as a mere
 * hint. Wine then keeps blocks it did not ask for and reserves its address
 * space in a hundred thousand slow calls. A block that is not where it was
 * asked to be is given back, and the call fails as the kernel would. */
#define MAP_FIXED_NOREPLACE 0x100000

static void *map_pages(void *addr, size_t len, int prot, int flags, int fd, unsigned long page_offset) {
  long result = raw_syscall(NR_mmap2, (long)addr, (long)len, prot, flags, fd, (long)page_offset);
  if ((unsigned long)result > -4096UL) return (void *)fail_with((int)-result);
  if ((flags & MAP_FIXED_NOREPLACE) && (void *)result != addr) {
    raw_syscall(NR_munmap, result, (long)len, 0, 0, 0, 0);
    return (void *)fail_with(E_EXIST);
  }
  return (void *)result;
}

EXPORT void *mmap64(void *addr, size_t len, int prot, int flags, int fd, long long offset) {
  if (offset < 0 || (offset & 4095)) return (void *)fail_with(E_INVAL);
  return map_pages(addr, len, prot, flags, fd, (unsigned long)(offset >> 12));
}

EXPORT void *mmap(void *addr, size_t len, int prot, int flags, int fd, long offset) {
  return mmap64(addr, len, prot, flags, fd, (long long)(unsigned long)offset);
}

/* Mend 2. qemu delivers every fault signal with trapno -1. Wine decides by
 * the trap number what a fault was, so without it an access violation turns
 * into an illegal instruction that no handler of the program expects. The
 * handlers Wine installs for the fault signals are called through a
 * trampoline that first puts back the trap number the CPU would have given. */
enum { SIG_ILL = 4, SIG_TRAP = 5, SIG_BUS = 7, SIG_FPE = 8, SIG_SEGV = 11, SIG_MAX = 65 };
enum { SA_SIGINFO_FLAG = 4 };
enum { SEGV_MAPERR = 1, SEGV_ACCERR = 2, FPE_INTDIV = 1, FPE_INTOVF = 2, TRAP_BRKPT = 1, SI_KERNEL = 0x80 };
enum { TRAP_DIVIDE = 0, TRAP_BREAKPOINT = 3, TRAP_OVERFLOW = 4, TRAP_ILLEGAL = 6, TRAP_PROTECTION = 13,
       TRAP_PAGE_FAULT = 14, TRAP_FPU = 16, TRAP_DEBUG = 1 };

/* glibc's struct sigaction on i386: handler, 128-byte mask, flags, restorer. */
struct user_sigaction {
  void *handler;
  unsigned mask[32];
  int flags;
  void *restorer;
};
/* ucontext_t on i386: flags, link, stack (3 words), then gregs[19], trapno at 12. */
enum { UC_GREGS_WORD = 5, REG_TRAPNO = 12 };
/* siginfo_t: signo, errno, code. */
enum { SI_CODE_WORD = 2 };

typedef void (*fault_handler)(int, void *, void *);
static fault_handler program_handlers[SIG_MAX];

static int is_fault_signal(int sig) {
  return sig == SIG_SEGV || sig == SIG_BUS || sig == SIG_ILL || sig == SIG_FPE || sig == SIG_TRAP;
}

static int trap_number(int sig, int code) {
  switch (sig) {
  case SIG_SEGV: return code == SEGV_MAPERR || code == SEGV_ACCERR ? TRAP_PAGE_FAULT : TRAP_PROTECTION;
  case SIG_BUS: return TRAP_PROTECTION;
  case SIG_ILL: return TRAP_ILLEGAL;
  case SIG_FPE: return code == FPE_INTDIV ? TRAP_DIVIDE : code == FPE_INTOVF ? TRAP_OVERFLOW : TRAP_FPU;
  default: return code == TRAP_BRKPT || code == SI_KERNEL ? TRAP_BREAKPOINT : TRAP_DEBUG;
  }
}

static void trap_trampoline(int sig, void *info, void *context) {
  int *trapno = (int *)context + UC_GREGS_WORD + REG_TRAPNO;
  if (*trapno == -1) *trapno = trap_number(sig, ((int *)info)[SI_CODE_WORD]);
  program_handlers[sig](sig, info, context);
}

EXPORT int sigaction(int sig, const struct user_sigaction *act, struct user_sigaction *old) {
  if (sig <= 0 || sig >= SIG_MAX || !is_fault_signal(sig)) return __sigaction(sig, act, old);
  fault_handler previous = program_handlers[sig];
  struct user_sigaction wrapped;
  const struct user_sigaction *use = act;
  if (act && (act->flags & SA_SIGINFO_FLAG)) {
    wrapped = *act;
    wrapped.handler = (void *)trap_trampoline;
    program_handlers[sig] = (fault_handler)act->handler;
    use = &wrapped;
  }
  int result = __sigaction(sig, use, old);
  if (result != 0) program_handlers[sig] = previous;
  else if (old && old->handler == (void *)trap_trampoline) old->handler = (void *)previous;
  return result;
}

/* Mend 3. qemu keeps one GDT for all threads, so the thread-local segment
 * that glibc (%gs) and Wine (%fs, the TEB) each set per thread takes the
 * base of whichever thread wrote it last; a thread that reloads its segment
 * then runs on another thread's data. Each thread gets an LDT entry of its
 * own instead: glibc's %gs moves there at start-up and at the start of every
 * new thread, and Wine, whose set_thread_area is made to fail, falls back to
 * LDT entries of its own above ours. qemu writes the GDT entry only on clone
 * with CLONE_SETTLS, which glibc does with the entry in %gs: around thread
 * creation %gs is put back on that entry, loaded with this thread's base. */
enum { LDT_SLOTS = 512, TLS_FLAGS = 0x51 /* 32-bit, limit in pages, usable */ };

struct user_desc {
  unsigned entry_number;
  unsigned base_addr;
  unsigned limit;
  unsigned flags;
};

static unsigned glibc_gdt_entry;
static volatile int slot_owner[LDT_SLOTS];
static volatile int creation_lock;

static unsigned read_gs(void) {
  unsigned selector;
  __asm__ volatile("mov %%gs, %0" : "=r"(selector));
  return selector & 0xffff;
}

static void load_gs(unsigned selector) {
  __asm__ volatile("mov %0, %%gs" : : "r"(selector) : "memory");
}

static unsigned thread_base(void) {
  unsigned base;
  __asm__ volatile("movl %%gs:0, %0" : "=r"(base));
  return base;
}

/* Entry 0 is left alone; Wine takes 512 and up when %gs is in the LDT. A
 * slot whose thread has gone is taken again. */
static int claim_slot(int tid) {
  for (int i = 1; i < LDT_SLOTS; i++)
    if (__sync_bool_compare_and_swap(&slot_owner[i], 0, tid)) return i;
  long pid = raw_syscall(NR_getpid, 0, 0, 0, 0, 0, 0);
  for (int i = 1; i < LDT_SLOTS; i++) {
    int owner = slot_owner[i];
    if (owner && raw_syscall(NR_tgkill, pid, owner, 0, 0, 0, 0) == -E_SRCH &&
        __sync_bool_compare_and_swap(&slot_owner[i], owner, tid))
      return i;
  }
  return -1;
}

static void move_tls_to_ldt(void) {
  int tid = (int)raw_syscall(NR_gettid, 0, 0, 0, 0, 0, 0);
  int slot = claim_slot(tid);
  if (slot < 0) return;
  struct user_desc desc = { (unsigned)slot, thread_base(), 0xfffff, TLS_FLAGS };
  if (raw_syscall(NR_modify_ldt, 0x11, (long)&desc, sizeof desc, 0, 0, 0) != 0) {
    slot_owner[slot] = 0;
    return;
  }
  load_gs(((unsigned)slot << 3) | 7);
}

__attribute__((constructor)) static void start_process(void) {
  unsigned selector = read_gs();
  if (selector & 4) return;
  glibc_gdt_entry = selector >> 3;
  move_tls_to_ldt();
}

EXPORT long syscall(long nr, ...) {
  if (nr == NR_set_thread_area) return fail_with(E_NOSYS);
  va_list args;
  va_start(args, nr);
  long a[6];
  for (int i = 0; i < 6; i++) a[i] = va_arg(args, long);
  va_end(args);
  return checked(raw_syscall(nr, a[0], a[1], a[2], a[3], a[4], a[5]));
}

struct thread_start {
  void *(*routine)(void *);
  void *arg;
  unsigned mask[2];
};

static void *start_thread_in_ldt(void *p) {
  struct thread_start start = *(struct thread_start *)p;
  free(p);
  move_tls_to_ldt();
  raw_syscall(NR_rt_sigprocmask, 2 /* SIG_SETMASK */, (long)start.mask, 0, 8, 0, 0);
  return start.routine(start.arg);
}

typedef int (*create_function)(void *, const void *, void *(*)(void *), void *);

EXPORT int pthread_create(void *thread, const void *attr, void *(*routine)(void *), void *arg) {
  static create_function real_create;
  if (!real_create) real_create = (create_function)dlsym(RTLD_NEXT, "pthread_create");
  unsigned selector = read_gs();
  if (!(selector & 4)) return real_create(thread, attr, routine, arg);

  struct thread_start *start = malloc(sizeof *start);
  if (!start) return E_AGAIN;
  start->routine = routine;
  start->arg = arg;
  unsigned all[2] = { ~0u, ~0u }, old[2];
  raw_syscall(NR_rt_sigprocmask, 0 /* SIG_BLOCK */, (long)all, (long)old, 8, 0, 0);
  start->mask[0] = old[0];
  start->mask[1] = old[1];
  while (__sync_lock_test_and_set(&creation_lock, 1)) raw_syscall(NR_sched_yield, 0, 0, 0, 0, 0, 0);
  struct user_desc desc = { glibc_gdt_entry, thread_base(), 0xfffff, TLS_FLAGS };
  raw_syscall(NR_set_thread_area, (long)&desc, 0, 0, 0, 0, 0);
  load_gs((glibc_gdt_entry << 3) | 3);
  int result = real_create(thread, attr, start_thread_in_ldt, start);
  load_gs(selector);
  __sync_lock_release(&creation_lock);
  raw_syscall(NR_rt_sigprocmask, 2 /* SIG_SETMASK */, (long)old, 0, 8, 0, 0);
  if (result != 0) free(start);
  return result;
}
