// Kills 32-bit programs as wineserver does, with process_memory_fix.c preloaded (LD_PRELOAD):
// a program asked about first (kill with signal 0, as wineserver does once a client's last
// thread has ended) is given the time to exit by itself, and one that nothing asked about is
// killed at once.
// usage: client_exit_check LATE_EXIT_TARGET (a 32-bit build of late_exit_target.c)
// Exit code 0 when both end as they must; what was wrong is printed.
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

struct child {
  pid_t pid;
  FILE *in, *out;
};

// Starts the target and waits until it says it runs.
static int start(const char* target, struct child* child) {
  int to_child[2], from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) return 0;
  child->pid = fork();
  if (child->pid == 0) {
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    close(to_child[1]);
    close(from_child[0]);
    execl(target, target, (char*)NULL);
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  child->in = fdopen(to_child[1], "w");
  child->out = fdopen(from_child[0], "r");
  char line[16];
  return fgets(line, sizeof line, child->out) && strcmp(line, "ready\n") == 0;
}

static int ended_as(const char* what, pid_t pid, int exit_code, int killed) {
  int status;
  waitpid(pid, &status, 0);
  int ok = killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                  : WIFEXITED(status) && WEXITSTATUS(status) == exit_code;
  printf("%s: %s: %s %d\n", ok ? "ok" : "WRONG", what,
         WIFEXITED(status) ? "exited with" : "killed by signal",
         WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
  return ok;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  struct child exiting, busy;
  if (!start(argv[1], &exiting) || !start(argv[1], &busy)) {
    printf("WRONG: %s did not start\n", argv[1]);
    return 1;
  }
  fputs("go\n", exiting.in);
  fflush(exiting.in);
  kill(exiting.pid, 0);
  kill(exiting.pid, SIGKILL);
  kill(busy.pid, SIGKILL);
  int ok = ended_as("a program asked about first exits by itself", exiting.pid, 3, 0);
  ok &= ended_as("a program killed unasked is killed at once", busy.pid, 0, 1);
  return ok ? 0 : 1;
}
