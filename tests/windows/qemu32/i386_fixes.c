// Preloaded into every 32-bit process of a Wine run under qemu-i386 (user mode) by
// tests/windows/emulated_i386.py. It works around faults of qemu's i386 emulation that break
// 32-bit Wine (seen with Debian 12's qemu 7.2).
//
// 1. qemu delivers SIGSEGV, SIGILL, SIGFPE, SIGTRAP and SIGBUS with `trapno` -1 in the signal
//    frame. Wine's fault handlers decide what happened from `trapno` alone, so every page fault
//    became an illegal instruction ("Got unexpected trap -1"). The handlers of those signals are
//    wrapped, and a wrapper fills `trapno` in from the signal and its `si_code`, as Linux does.
//
// 2. qemu keeps one GDT per process, not one per thread, so a thread-local GDT entry set with
//    set_thread_area holds the base of whichever thread set it last. A thread that reloads its
//    segment register (Wine does so at every switch between Windows and Unix code, and on every
//    signal return) then finds another thread's TEB or TLS, and crashes. So:
//    - %fs starts at 0, as under Linux, and Wine's own set_thread_area (made through syscall())
//      is refused: Wine then gives every TEB (%fs) an entry of its own in the LDT, which is one
//      per process in Linux and in qemu alike, and is set entry by entry.
//    - every thread, the main one from this library's constructor and each new one before its
//      start routine, moves glibc's %gs to an LDT entry of its own, with the same base.
#define _GNU_SOURCE
#include <asm/ldt.h>
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/ucontext.h>
#include <unistd.h>

#if !defined(__i386__)
#error "i386_fixes.c is built for i386 (gcc -m32) only"
#endif

// ---- 1. trapno -------------------------------------------------------------------------------

// The x86 exception numbers that Linux puts in `trapno`.
enum {
  kDivideError = 0,
  kDebug = 1,
  kBreakpoint = 3,
  kInvalidOpcode = 6,
  kGeneralProtection = 13,
  kPageFault = 14,
  kFloatingPoint = 16,
  kAlignmentCheck = 17,
};

// What Linux would have put in `trapno` for this signal.
static int linux_trapno(int sig, const siginfo_t* info) {
  switch (sig) {
    case SIGSEGV:
      // A fault at an address is a page fault; the kernel's own SIGSEGV (a privileged
      // instruction, `int n`, a bad selector) is a general protection fault.
      return info->si_code == SI_KERNEL ? kGeneralProtection : kPageFault;
    case SIGBUS:
      return info->si_code == BUS_ADRALN ? kAlignmentCheck : kPageFault;
    case SIGILL:
      return kInvalidOpcode;
    case SIGFPE:
      return info->si_code == FPE_INTDIV || info->si_code == FPE_INTOVF ? kDivideError
                                                                        : kFloatingPoint;
    case SIGTRAP:
      return info->si_code == TRAP_TRACE ? kDebug : kBreakpoint;
    default:
      return -1;
  }
}

typedef void (*info_handler)(int, siginfo_t*, void*);
static info_handler wrapped_handlers[NSIG];

static void fill_trapno(int sig, siginfo_t* info, void* context) {
  ucontext_t* uc = context;
  if (uc->uc_mcontext.gregs[REG_TRAPNO] == -1)
    uc->uc_mcontext.gregs[REG_TRAPNO] = linux_trapno(sig, info);
  wrapped_handlers[sig](sig, info, context);
}

static int is_fault_signal(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGFPE || sig == SIGTRAP;
}

typedef int (*sigaction_fn)(int, const struct sigaction*, struct sigaction*);

int sigaction(int sig, const struct sigaction* act, struct sigaction* old) {
  static sigaction_fn real;
  if (!real) real = (sigaction_fn)dlsym(RTLD_NEXT, "sigaction");
  if (sig <= 0 || sig >= NSIG || !is_fault_signal(sig)) return real(sig, act, old);

  info_handler previous = wrapped_handlers[sig];
  struct sigaction mine;
  if (act && (act->sa_flags & SA_SIGINFO)) {
    // The handler is recorded before the wrapper is installed, so a signal in between finds it.
    wrapped_handlers[sig] = act->sa_sigaction;
    mine = *act;
    mine.sa_sigaction = fill_trapno;
    act = &mine;
  }
  int result = real(sig, act, old);
  if (result != 0) wrapped_handlers[sig] = previous;
  // The caller sees the handler it installed, never the wrapper.
  if (old && (old->sa_flags & SA_SIGINFO) && old->sa_sigaction == fill_trapno)
    old->sa_sigaction = previous;
  return result;
}

// ---- 2. thread-local segments ------------------------------------------------------------------

// LDT entries for the threads' %gs, from the top of the LDT down: Wine hands out entries for
// its TEBs from the bottom (entry 32) up. Entries are reused round-robin, so an entry freed by
// a thread that has just ended is the last one to be handed out again.
enum { kFirstEntry = 4096, kEntryCount = 4096 };
static unsigned char entry_used[kEntryCount];
static unsigned next_entry;
static pthread_mutex_t entry_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_key_t entry_key;

typedef long (*syscall_fn)(long, ...);
static syscall_fn real_syscall;

static void resolve_syscall(void) {
  if (!real_syscall) real_syscall = (syscall_fn)dlsym(RTLD_NEXT, "syscall");
}

static int allocate_entry(void) {
  int found = -1;
  pthread_mutex_lock(&entry_lock);
  for (unsigned i = 0; i < kEntryCount && found < 0; ++i) {
    unsigned candidate = (next_entry + i) % kEntryCount;
    if (!entry_used[candidate]) {
      entry_used[candidate] = 1;
      next_entry = (candidate + 1) % kEntryCount;
      found = (int)candidate;
    }
  }
  pthread_mutex_unlock(&entry_lock);
  return found;
}

static void free_entry(void* slot) {
  unsigned index = (unsigned)(unsigned long)slot - 1;
  pthread_mutex_lock(&entry_lock);
  if (index < kEntryCount) entry_used[index] = 0;
  pthread_mutex_unlock(&entry_lock);
}

// Gives the calling thread's %gs an LDT entry of its own, with the base it has now.
static void own_gs_entry(void) {
  int slot = allocate_entry();
  if (slot < 0) abort();  // 4096 threads alive at once: no entry left to give
  unsigned long base;
  __asm__ volatile("movl %%gs:0, %0" : "=r"(base));  // glibc's TCB points to itself
  struct user_desc entry = {
      .entry_number = kFirstEntry + (unsigned)slot,
      .base_addr = base,
      .limit = 0xfffff,
      .seg_32bit = 1,
      .contents = 0,
      .read_exec_only = 0,
      .limit_in_pages = 1,
      .seg_not_present = 0,
      .useable = 1,
  };
  resolve_syscall();
  if (real_syscall(SYS_modify_ldt, 1, &entry, sizeof entry) != 0) abort();
  unsigned short selector = (unsigned short)((entry.entry_number << 3) | 7);  // LDT, ring 3
  __asm__ volatile("movw %0, %%gs" : : "r"(selector));
  pthread_setspecific(entry_key, (void*)(unsigned long)(slot + 1));
}

struct thread_start {
  void* (*routine)(void*);
  void* argument;
};

static void* start_with_own_gs(void* data) {
  struct thread_start start = *(struct thread_start*)data;
  free(data);
  own_gs_entry();
  return start.routine(start.argument);
}

typedef int (*pthread_create_fn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

// glibc's thread-area selector, as the process started with it (a GDT entry).
static unsigned short thread_area_selector;
static pthread_mutex_t create_lock = PTHREAD_MUTEX_INITIALIZER;

static int set_gdt_thread_area(unsigned long base) {
  struct user_desc entry = {
      .entry_number = thread_area_selector >> 3,
      .base_addr = base,
      .limit = 0xfffff,
      .seg_32bit = 1,
      .limit_in_pages = 1,
      .useable = 1,
  };
  resolve_syscall();
  return (int)real_syscall(SYS_set_thread_area, &entry);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*routine)(void*),
                   void* argument) {
  static pthread_create_fn real;
  if (!real) real = (pthread_create_fn)dlsym(RTLD_NEXT, "pthread_create");
  struct thread_start* start = malloc(sizeof *start);
  if (!start) return EAGAIN;
  start->routine = routine;
  start->argument = argument;
  // glibc creates a thread with the thread-area entry number it reads from %gs, so %gs goes back
  // to that GDT entry, set to this thread's own base, while the thread is created; the new
  // thread's base replaces it in the entry, so no signal may reload %gs until it is restored.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  pthread_mutex_lock(&create_lock);
  unsigned short own_selector;
  unsigned long base;
  __asm__ volatile("movw %%gs, %0" : "=r"(own_selector));
  __asm__ volatile("movl %%gs:0, %0" : "=r"(base));
  int result = EAGAIN;
  if (set_gdt_thread_area(base) == 0) {
    __asm__ volatile("movw %0, %%gs" : : "r"(thread_area_selector));
    result = real(thread, attr, start_with_own_gs, start);
    __asm__ volatile("movw %0, %%gs" : : "r"(own_selector));
  }
  pthread_mutex_unlock(&create_lock);
  pthread_sigmask(SIG_SETMASK, &previous, NULL);
  if (result != 0) free(start);
  return result;
}

long syscall(long number, ...) {
  va_list args;
  va_start(args, number);
  long a[6];
  for (int i = 0; i < 6; ++i) a[i] = va_arg(args, long);
  va_end(args);
  if (number == SYS_set_thread_area) {
    errno = ENOSYS;
    return -1;
  }
  resolve_syscall();
  return real_syscall(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

__attribute__((constructor)) static void move_main_thread_gs(void) {
  // qemu starts a process with the user data selector in %fs, where Linux leaves it 0. Wine
  // takes a non-zero GDT selector in %fs for a thread-area entry of its own and sets it per
  // thread; with %fs 0 it asks set_thread_area for one, is refused, and uses the LDT.
  __asm__ volatile("movw %0, %%fs" : : "r"((unsigned short)0));
  __asm__ volatile("movw %%gs, %0" : "=r"(thread_area_selector));
  pthread_key_create(&entry_key, free_entry);
  own_gs_entry();
}
