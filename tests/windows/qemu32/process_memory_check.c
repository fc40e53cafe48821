// Reads and writes a 32-bit program's memory through /proc/PID/mem and with ptrace at the
// program's own addresses, as wineserver does with its clients. Under qemu-i386 that needs
// process_memory_fix.c preloaded (LD_PRELOAD); without it the access lands at the wrong place.
// usage: process_memory_check MEMORY_TARGET (a 32-bit build of memory_target.c)
// Exit code 0 when the marker is read and then changed; what was wrong is printed.
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

static const unsigned kMarker = 0x7a11f0c5, kWritten = 0x5eedbeef, kPoked = 0x0ddba11;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int to_child[2], from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) return 2;
  pid_t child = fork();
  if (child == 0) {
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    close(to_child[1]);
    close(from_child[0]);
    execl(argv[1], argv[1], (char*)NULL);
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  FILE* child_out = fdopen(from_child[0], "r");
  unsigned long address;
  if (fscanf(child_out, "%lx", &address) != 1) {
    printf("WRONG: %s did not say where its marker is\n", argv[1]);
    return 1;
  }
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/mem", (int)child);
  int memory = open(path, O_RDWR);
  if (memory < 0) {
    perror(path);
    return 2;
  }
  int failures = 0;
  unsigned value = 0;
  ssize_t got = pread(memory, &value, sizeof value, (off_t)address);
  printf("%s: read %#x at %#lx (want %#x, %zd bytes)\n", value == kMarker ? "ok" : "WRONG", value,
         address, kMarker, got);
  failures += value != kMarker;
  ssize_t put = pwrite(memory, &kWritten, sizeof kWritten, (off_t)address);
  close(memory);
  // The same word through ptrace, the program stopped meanwhile.
  int status;
  if (ptrace(PTRACE_ATTACH, child, NULL, NULL) != 0 || waitpid(child, &status, 0) != child) {
    perror("ptrace attach");
    return 2;
  }
  long word = ptrace(PTRACE_PEEKDATA, child, (void*)address, NULL);
  printf("%s: ptrace reads %#x (want %#x)\n", (unsigned)word == kWritten ? "ok" : "WRONG",
         (unsigned)word, kWritten);
  failures += (unsigned)word != kWritten;
  word = (long)(((unsigned long)word & ~0xffffffffUL) | kPoked);
  ptrace(PTRACE_POKEDATA, child, (void*)address, (void*)word);
  ptrace(PTRACE_DETACH, child, NULL, NULL);
  if (write(to_child[1], "\n", 1) != 1) return 2;
  unsigned seen = 0;
  if (fscanf(child_out, "%x", &seen) != 1) seen = 0;
  printf("%s: the program finds %#x after the writes (want %#x; %zd bytes written)\n",
         seen == kPoked ? "ok" : "WRONG", seen, kPoked, put);
  failures += seen != kPoked;
  waitpid(child, &status, 0);
  return failures ? 1 : 0;
}
