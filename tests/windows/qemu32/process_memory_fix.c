// Preloaded into the 64-bit processes of a Wine run under qemu-i386, for wineserver: wineserver
// reads and writes a client's memory through /proc/PID/mem at the client's own addresses. A
// 32-bit client under qemu is a qemu process whose guest address 0 lies at qemu's guest base
// (0x1000 here), so every such access landed 4 KiB off (a window rectangle read back as zeros).
// This library adds the guest base to the offsets of reads and writes on /proc/PID/mem of a
// qemu-i386 process. Every other file, and /proc/PID/mem of any other process, is left as it is.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#if !defined(__x86_64__)
#error "process_memory_fix.c is built for x86_64 only"
#endif

// The guest base of each open file descriptor on an emulated process's memory; 0: not one.
enum { kTrackedDescriptors = 4096 };
static unsigned long guest_bases[kTrackedDescriptors];

// The program a /proc/PID/mem path belongs to is qemu-i386: that process emulates a 32-bit one.
static int is_emulated_i386(const char* mem_path, char* pid_dir, size_t size) {
  const char* tail = strrchr(mem_path, '/');
  if (strncmp(mem_path, "/proc/", 6) != 0 || !tail || strcmp(tail, "/mem") != 0) return 0;
  size_t length = (size_t)(tail - mem_path);
  if (length + 1 > size) return 0;
  memcpy(pid_dir, mem_path, length);
  pid_dir[length] = '\0';
  char exe_link[80], exe[PATH_MAX];
  snprintf(exe_link, sizeof exe_link, "%s/exe", pid_dir);
  ssize_t n = readlink(exe_link, exe, sizeof exe - 1);
  if (n <= 0) return 0;
  exe[n] = '\0';
  const char* name = strrchr(exe, '/');
  name = name ? name + 1 : exe;
  return strncmp(name, "qemu-i386", 9) == 0;
}

// qemu reserves the whole 32-bit guest address space in one mapping that starts at guest
// address 0, and keeps it reserved when the guest unmaps memory; so the lowest mapping of the
// process starts at the guest base.
static unsigned long lowest_mapping(const char* pid_dir) {
  char maps_path[80];
  snprintf(maps_path, sizeof maps_path, "%s/maps", pid_dir);
  FILE* maps = fopen(maps_path, "re");
  if (!maps) return 0;
  unsigned long start = 0;
  if (fscanf(maps, "%lx-", &start) != 1) start = 0;
  fclose(maps);
  return start;
}

static void track(int fd, const char* path) {
  if (fd < 0 || fd >= kTrackedDescriptors) return;
  guest_bases[fd] = 0;
  char pid_dir[64];  // "/proc/PID"
  if (path && is_emulated_i386(path, pid_dir, sizeof pid_dir))
    guest_bases[fd] = lowest_mapping(pid_dir);
}

static off_t moved(int fd, off_t offset) {
  return fd >= 0 && fd < kTrackedDescriptors ? offset + (off_t)guest_bases[fd] : offset;
}

typedef int (*open_fn)(const char*, int, ...);
typedef int (*close_fn)(int);
typedef ssize_t (*pread_fn)(int, void*, size_t, off_t);
typedef ssize_t (*pwrite_fn)(int, const void*, size_t, off_t);

// The next definition of `name` (libc's), looked up once.
#define REAL(name, type)   \
  static type real_##name; \
  if (!real_##name) real_##name = (type)dlsym(RTLD_NEXT, #name)

static int open_mode(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
  REAL(open, open_fn);
  va_list args;
  va_start(args, flags);
  int mode = open_mode(flags, args);
  va_end(args);
  int fd = real_open(path, flags, mode);
  track(fd, path);
  return fd;
}

int open64(const char* path, int flags, ...) {
  REAL(open64, open_fn);
  va_list args;
  va_start(args, flags);
  int mode = open_mode(flags, args);
  va_end(args);
  int fd = real_open64(path, flags, mode);
  track(fd, path);
  return fd;
}

int close(int fd) {
  REAL(close, close_fn);
  if (fd >= 0 && fd < kTrackedDescriptors) guest_bases[fd] = 0;
  return real_close(fd);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  REAL(pread, pread_fn);
  return real_pread(fd, buffer, count, moved(fd, offset));
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
  REAL(pread64, pread_fn);
  return real_pread64(fd, buffer, count, moved(fd, offset));
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  REAL(pwrite, pwrite_fn);
  return real_pwrite(fd, buffer, count, moved(fd, offset));
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
  REAL(pwrite64, pwrite_fn);
  return real_pwrite64(fd, buffer, count, moved(fd, offset));
}

// wineserver also reads and writes a client's words with ptrace where it cannot use
// /proc/PID/mem; those addresses get the guest base too.
typedef long (*ptrace_fn)(int, pid_t, void*, void*);

long ptrace(enum __ptrace_request request, ...) {
  REAL(ptrace, ptrace_fn);
  va_list args;
  va_start(args, request);
  pid_t pid = va_arg(args, pid_t);
  char* address = va_arg(args, char*);
  void* data = va_arg(args, void*);
  va_end(args);
  if (request == PTRACE_PEEKDATA || request == PTRACE_PEEKTEXT || request == PTRACE_POKEDATA ||
      request == PTRACE_POKETEXT) {
    char pid_dir[64], mem_path[80];
    snprintf(pid_dir, sizeof pid_dir, "/proc/%d", (int)pid);
    snprintf(mem_path, sizeof mem_path, "%s/mem", pid_dir);
    if (is_emulated_i386(mem_path, pid_dir, sizeof pid_dir)) address += lowest_mapping(pid_dir);
  }
  return real_ptrace(request, pid, address, data);
}

// ---- a client's exit -----------------------------------------------------------------------

// When a client's last thread has ended, wineserver asks whether the process is still there
// (kill with signal 0) for about 0.7 s, at growing intervals, and then kills it. A process
// under qemu needs longer to exit on a busy machine (qemu stops its other threads first), and
// was killed in the middle of a clean exit: exit code 137. So that kill waits up to
// kExitWaitSeconds for an emulated process to end by itself. A kill that no such asking came
// before (wineserver -k, a process terminated by another) goes out at once.
enum { kExitWaitSeconds = 10 };
static pid_t asked_about = -1;

static int has_ended(pid_t pid) {
  char path[64], line[512];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE* stat = fopen(path, "re");
  if (!stat) return 1;
  const char* state = NULL;
  if (fgets(line, sizeof line, stat)) {
    const char* end_of_name = strrchr(line, ')');
    if (end_of_name && end_of_name[1] == ' ') state = end_of_name + 2;
  }
  fclose(stat);
  return !state || *state == 'Z' || *state == 'X';
}

typedef int (*kill_fn)(pid_t, int);

int kill(pid_t pid, int sig) {
  REAL(kill, kill_fn);
  if (sig == 0) {
    asked_about = pid;
  } else if (sig == SIGKILL && pid > 0 && pid == asked_about) {
    char pid_dir[64], mem_path[80];
    snprintf(pid_dir, sizeof pid_dir, "/proc/%d", (int)pid);
    snprintf(mem_path, sizeof mem_path, "%s/mem", pid_dir);
    if (is_emulated_i386(mem_path, pid_dir, sizeof pid_dir)) {
      struct timespec pause = {0, 5 * 1000 * 1000};
      for (int i = 0; i < kExitWaitSeconds * 200 && !has_ended(pid); ++i) nanosleep(&pause, NULL);
    }
    asked_about = -1;
  }
  return real_kill(pid, sig);
}
