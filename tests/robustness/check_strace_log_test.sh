#!/usr/bin/env bash
# The strace gate must be able to fail: the toolkit's own calls pass, and each forbidden call,
# added alone to them, is reported.
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s|OUT|$work|g" "$here/samples/allowed_calls.strace" >"$work/allowed.strace"
"$here/check_strace_log.sh" "$work/allowed.strace" "$work" >"$work/out" ||
  { echo "FAIL: the toolkit's own calls were refused:"; cat "$work/out"; exit 1; }
status=0
while IFS= read -r call; do
  { cat "$work/allowed.strace"; echo "$call"; } >"$work/one.strace"
  if "$here/check_strace_log.sh" "$work/one.strace" "$work" >"$work/out" ||
    ! grep -qF "$call" "$work/out"; then
    echo "FAIL: not reported: $call"
    status=1
  fi
done <"$here/samples/forbidden_calls.strace"
[ $status = 0 ] && echo "PASS: $(wc -l <"$here/samples/forbidden_calls.strace") forbidden calls reported"
exit $status
