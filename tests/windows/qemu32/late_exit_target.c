// The 32-bit side of client_exit_check: says it is ready, waits for a line on its input, then
// takes a second to exit, with code 3.
#include <stdio.h>
#include <time.h>

int main(void) {
  puts("ready");
  fflush(stdout);
  char line[16];
  if (!fgets(line, sizeof line, stdin)) return 2;
  struct timespec second = {1, 0};
  nanosleep(&second, NULL);
  return 3;
}
