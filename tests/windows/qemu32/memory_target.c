// The 32-bit side of process_memory_check: prints where its marker lives, waits for a line on
// its input, then prints the marker's value as it finds it.
#include <stdio.h>

volatile unsigned marker = 0x7a11f0c5;

int main(void) {
  printf("%lx\n", (unsigned long)&marker);
  fflush(stdout);
  char line[16];
  if (!fgets(line, sizeof line, stdin)) return 2;
  printf("%x\n", marker);
  return 0;
}
