#!/usr/bin/env bash
# The real program under Valgrind's memcheck through a whole session (drive_program.sh): no
# memory error anywhere and no definite leak. valgrind.supp lists the system libraries' own
# reports that are suppressed, each with its reason.
# Usage: valgrind_test.sh PROGRAM OUT_DIR
set -u
program=${1:?program}
out=${2:?output directory}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
log="$out/memcheck.log"
"$here/drive_program.sh" "$out" 8 \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=30 \
  --suppressions="$here/valgrind.supp" --log-file="$log" "$program"
status=$?
if [ $status != 0 ]; then
  echo "--- memcheck:"
  grep -vE '^==[0-9]+== *$' "$log" | tail -n 80
  exit 1
fi
grep -E 'ERROR SUMMARY|definitely lost|in use at exit' "$log"
