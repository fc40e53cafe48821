// Run as a 32-bit program: takes a write fault, a read fault, an invalid instruction and a
// breakpoint, and checks that each signal frame says which, as Linux's does (`trapno`, and the
// write bit of `err` for a page fault). Wine's fault handlers decide on these fields alone.
// Exit code 0 when every frame is right; what was wrong is printed.
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/ucontext.h>
#include <unistd.h>

static char* page;
static volatile int seen_trapno, seen_err, seen_signal;

static void handler(int sig, siginfo_t* info, void* context) {
  (void)info;
  ucontext_t* uc = context;
  seen_signal = sig;
  seen_trapno = uc->uc_mcontext.gregs[REG_TRAPNO];
  seen_err = uc->uc_mcontext.gregs[REG_ERR];
  if (sig == SIGSEGV) mprotect(page, 4096, PROT_READ | PROT_WRITE);  // let the access go on
  if (sig == SIGILL) uc->uc_mcontext.gregs[REG_EIP] += 2;            // past the ud2
}

static void write_fault(void) {
  *(volatile char*)page = 1;
}
static void read_fault(void) {
  (void)*(volatile char*)page;
}
static void invalid_instruction(void) {
  __asm__ volatile("ud2");
}
static void breakpoint(void) {
  __asm__ volatile("int3");
}

struct fault_case {
  const char* name;
  int protection;  // of the page before the fault
  void (*cause)(void);
  int signal, trapno;
  int write;  // the write bit of `err`, for a page fault; -1: not checked
};

int main(void) {
  static const struct fault_case cases[] = {
      {"write to a read-only page", PROT_READ, write_fault, SIGSEGV, 14, 1},
      {"read of an inaccessible page", PROT_NONE, read_fault, SIGSEGV, 14, 0},
      {"invalid instruction (ud2)", PROT_READ, invalid_instruction, SIGILL, 6, -1},
      {"breakpoint (int3)", PROT_READ, breakpoint, SIGTRAP, 3, -1},
  };
  page = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return 2;
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO;
  int signals[] = {SIGSEGV, SIGILL, SIGTRAP};
  for (unsigned i = 0; i < sizeof signals / sizeof *signals; ++i)
    if (sigaction(signals[i], &action, NULL) != 0) return 2;

  int failures = 0;
  for (unsigned i = 0; i < sizeof cases / sizeof *cases; ++i) {
    const struct fault_case* c = &cases[i];
    mprotect(page, 4096, c->protection);
    seen_signal = seen_trapno = seen_err = 0;
    c->cause();
    int write = (seen_err >> 1) & 1;
    int ok =
        seen_signal == c->signal && seen_trapno == c->trapno && (c->write < 0 || write == c->write);
    printf("%s: %s: signal %d (want %d), trapno %d (want %d), write bit %d (want %d)\n",
           ok ? "ok" : "WRONG", c->name, seen_signal, c->signal, seen_trapno, c->trapno, write,
           c->write);
    failures += !ok;
  }
  return failures ? 1 : 0;
}
