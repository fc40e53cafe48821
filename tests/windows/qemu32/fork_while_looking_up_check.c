// Run as a 32-bit program: forks again and again while another thread keeps making system calls
// on absolute paths, as Wine's services.exe does when it starts a service process. Each child
// makes one such call itself and exits.
//
// qemu-user looks every absolute path up under its interpreter prefix, holding a lock, and a
// child forked while another thread held it inherits it held: the child's first call on an
// absolute path then waits for ever, and so does whatever waits for the child. The wrapper
// (emulated_i386.py) runs qemu without a prefix, which takes no lock.
// Exit code 0 when every child ended by itself; what was wrong is printed.
#define _GNU_SOURCE
#include <pthread.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kForks = 400, kChildSeconds = 30 };

static atomic_int stop;

// A new path each time: qemu remembers the ones it has looked up, and a new one keeps its lock
// held for a look-up of its own on the host.
static void* look_up_paths(void* unused) {
  (void)unused;
  char path[64];
  for (unsigned n = 0; !atomic_load(&stop); ++n) {
    snprintf(path, sizeof path, "/nonexistent/tallyfox-path-lookup-%u", n);
    access(path, F_OK);
  }
  return NULL;
}

// Waits for the child, at most kChildSeconds (it needs a few milliseconds); 1 if it exited 0.
static int ended_by_itself(pid_t child) {
  struct timespec tick = {0, 10 * 1000 * 1000};
  for (int waited = 0; waited < kChildSeconds * 100; ++waited) {
    int status;
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return 0;
    nanosleep(&tick, NULL);
  }
  kill(child, SIGKILL);
  waitpid(child, NULL, 0);
  return 0;
}

int main(void) {
  pthread_t looker;
  if (pthread_create(&looker, NULL, look_up_paths, NULL) != 0) return 2;
  int failed_at = -1;
  for (int i = 0; i < kForks && failed_at < 0; ++i) {
    pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) _exit(access("/", F_OK) == 0 ? 0 : 3);
    if (!ended_by_itself(child)) failed_at = i;
  }
  atomic_store(&stop, 1);
  pthread_join(looker, NULL);
  if (failed_at >= 0) {
    printf(
        "WRONG: child %d of %d, forked while another thread looked up paths, did not end "
        "within %d s\n",
        failed_at + 1, kForks, kChildSeconds);
    return 1;
  }
  printf("ok: %d children forked beside a thread looking up paths, each ended by itself\n", kForks);
  return 0;
}
