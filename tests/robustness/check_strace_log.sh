#!/usr/bin/env bash
# Reads an strace log of the program (strace_test.sh says what is allowed and why) and lists
# every call that goes beyond what the toolkit needs. Exit 1 if there is any.
# Usage: check_strace_log.sh TRACE OUT_DIR
#   (OUT_DIR: where the run's home was, and its session with the runtime folder)
set -u
trace=${1:?trace}
out=${2:?output directory}
cache="$out/home/.cache/fontconfig/"
runtime="$out/session/runtime"
# Calls that succeeded (the result is not -1), minus the toolkit's allowed ones.
succeeded() { grep -E "$1" "$trace" | grep -vE '= -1 [A-Z]+' | grep -vF "\"$cache"; }

problems=$(
  succeeded '(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)'
  succeeded '[^a-z_](creat|mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|fchownat|mknod|mknodat)\('
  succeeded 'socket\(' | grep -v 'socket(AF_UNIX'
  succeeded '[^a-z_](bind|listen)\('
  succeeded 'connect\(' | grep -vE 'sun_path=@?"/tmp/\.X11-unix/X[0-9]+"' |
    grep -vE "sun_path=@?\"(/tmp/dbus-[A-Za-z0-9]+|$runtime/bus|$runtime/at-spi/bus[^\"]*)\""
  succeeded 'execve\(' | tail -n +2
)
if [ -n "$problems" ]; then
  echo "FAIL: the program did more than the toolkit needs:"
  echo "$problems"
  exit 1
fi
echo "PASS: $(grep -c 'connect(' "$trace") connects (X display, session bus), no file written," \
  "no network socket, no program started"
