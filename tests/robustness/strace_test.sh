#!/usr/bin/env bash
# The program reads no file of its own, writes none and opens no network connection. Runs it
# under strace through a whole session (drive_program.sh) and fails on:
#   - any file opened for writing, created, removed, renamed or re-permissioned;
#   - any directory created;
#   - any socket that is not a local (AF_UNIX) one, any bind or listen;
#   - any connect other than to what the toolkit needs: the X display and the D-Bus session
#     bus (Qt asks it for the accessibility bus, which it would join under $XDG_RUNTIME_DIR);
#   - any program started.
# Allowed, because the toolkit does it and it is no state of ours: fontconfig refreshing its
# cache under $XDG_CACHE_HOME/fontconfig when the system's cache is stale; Qt checking that
# $XDG_RUNTIME_DIR exists with a mkdir that fails.
# Usage: strace_test.sh PROGRAM OUT_DIR
set -u
program=${1:?program}
out=${2:?output directory}
here=$(cd "$(dirname "$0")" && pwd)
trace="$out/strace.log"
mkdir -p "$out"
rm -f "$trace"

# The session's files in OUT_DIR/session: its runtime folder holds the buses' sockets.
TALLYFOX_WORK="$out/session" "$here/drive_program.sh" "$out" 2 \
  strace -f -qq -s 256 -o "$trace" -e trace=%file,%network,execve "$program" || exit 1

"$here/check_strace_log.sh" "$trace" "$out"
