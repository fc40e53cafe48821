// Run as a 32-bit program: checks that each thread keeps its own thread-local storage when it
// reloads its segment registers, as Wine does at every switch between Windows and Unix code
// and every signal return, and that a process starts as under Linux for Wine's TEB selector:
// %fs 0, so that Wine takes the LDT for its TEBs (see i386_fixes.c).
// Exit code 0 when all is right; what was wrong is printed.
#define _GNU_SOURCE
#include <pthread.h>
#include <stdio.h>

enum { kThreads = 6 };

static __thread int own_number = -1;
static pthread_barrier_t all_started;

// Loads %gs again from its descriptor table, as a segment load after a switch does.
static void reload_gs(void) {
  unsigned short selector;
  __asm__ volatile("movw %%gs, %0\n\tmovw %0, %%gs" : "=r"(selector));
}

static int keeps_own_storage(int number) {
  own_number = number;
  pthread_t self = pthread_self();
  // Every thread has been created (each creation sets a thread's TLS descriptor) before any of
  // them reloads its %gs.
  pthread_barrier_wait(&all_started);
  reload_gs();
  int ok = own_number == number && pthread_equal(pthread_self(), self);
  if (!ok)
    printf("WRONG: thread %d reads thread-local %d after reloading %%gs\n", number, own_number);
  pthread_barrier_wait(&all_started);  // no thread ends before every one has checked
  return ok;
}

static void* thread_main(void* argument) {
  return (void*)(long)keeps_own_storage((int)(long)argument);
}

int main(void) {
  unsigned short fs;
  __asm__ volatile("movw %%fs, %0" : "=r"(fs));
  int failures = 0;
  if (fs != 0) {
    printf("WRONG: %%fs starts as %#x, not 0: Wine would set a GDT entry per thread\n", fs);
    ++failures;
  }
  pthread_barrier_init(&all_started, NULL, kThreads + 1);
  pthread_t threads[kThreads];
  for (int i = 0; i < kThreads; ++i)
    if (pthread_create(&threads[i], NULL, thread_main, (void*)(long)(i + 1)) != 0) return 2;
  failures += !keeps_own_storage(0);
  for (int i = 0; i < kThreads; ++i) {
    void* ok;
    pthread_join(threads[i], &ok);
    failures += !ok;
  }
  printf("%s: %d threads and the main one, each with its own thread-local storage\n",
         failures ? "WRONG" : "ok", kThreads);
  return failures ? 1 : 0;
}
