#!/usr/bin/env bash
# scripts/test.sh with cmake and ctest replaced by stand-ins that fail where a case says: every
# failure of a build or a test run fails the command, a failed build's tests are not run but its
# log is shown, the other stages still run, the sanitize and fuzz builds run at the lowest
# priority while the default tests run and at the normal one after them (where the command may
# raise a priority: as root), and the listing of skipped tests still comes at the end.
# Usage: test_command_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
src=${1:?usage: test_command_test.sh SOURCE_DIR WORK_DIR}
work=${2:?usage: test_command_test.sh SOURCE_DIR WORK_DIR}
rm -rf "$work" && mkdir -p "$work/repo/scripts" "$work/repo/tests/support" "$work/bin"
work=$(cd "$work" && pwd)
cp "$src/scripts/test.sh" "$work/repo/scripts/"
cp "$src/tests/support/print_skips.py" "$work/repo/tests/support/"
# The skip listing's allow-list, where there is one (the listing reads it beside itself).
[ ! -f "$src/tests/allowed_skips.txt" ] || cp "$src/tests/allowed_skips.txt" "$work/repo/tests/"
printf '#!/bin/sh\nexit 0\n' >"$work/repo/scripts/install-deps.sh"
chmod +x "$work/repo/scripts/"*.sh
# The stand-ins log each call with its priority; FAIL_BUILD / FAIL_TESTS name the failing preset.
# The default tests last until the side builds have started; the last side build waits until
# they have ended and, as root, until its priority has been raised (each wait at most 60 s).
cat >"$work/bin/cmake" <<'STUB'
#!/bin/bash
if [[ "$*" == "--build --preset fuzz" ]]; then
  for _ in $(seq 600); do
    [ -e "$CALLS.default-done" ] && { [ "$EUID" != 0 ] || [ "$(nice)" = 0 ]; } && break
    sleep 0.1
  done
fi
echo "cmake $* @$(nice)" >>"$CALLS"
[[ " $* " == *" --build "* && ${@: -1} == "$FAIL_BUILD" ]] && { echo "compile error in ${@: -1}"; exit 1; }
exit 0
STUB
cat >"$work/bin/ctest" <<'STUB'
#!/bin/bash
if [[ "$*" == "--preset default" ]]; then
  for _ in $(seq 600); do grep -q '^cmake --preset sanitize' "$CALLS" && break; sleep 0.1; done
fi
echo "ctest $* @$(nice)" >>"$CALLS"
rc=0
[[ ${@: -1} == "$FAIL_TESTS" ]] && { echo "a test failed in ${@: -1}"; rc=8; }
[[ "$*" == "--preset default" ]] && touch "$CALLS.default-done"
exit $rc
STUB
chmod +x "$work/bin/"*

status=0
# Only root may raise a priority again.
raised=19
[ "$EUID" != 0 ] || raised=0
check() { # CASE WHAT: fails the test, saying what, unless the previous command succeeded
  [ $? = 0 ] || { echo "FAIL: $1: $2"; status=1; }
}
# case | failing build | failing tests | exit | ctest runs, in order | message
while IFS='|' read -r name fail_build fail_tests want_exit want_ctest want_message; do
  rm -rf "$work/repo/build"
  calls="$work/calls-$name"
  : >"$calls"
  rm -f "$calls.default-done"
  output=$(cd "$work/repo" && env -u CI PATH="$work/bin:$PATH" CALLS="$calls" \
    FAIL_BUILD="$fail_build" FAIL_TESTS="$fail_tests" bash scripts/test.sh 2>&1)
  code=$?
  [ "$code" = "$want_exit" ]
  check "$name" "exit $code, expected $want_exit; output: $output"
  ran=$(sed -n 's/^ctest --preset \([a-z]*\) .*/\1/p' "$calls" | paste -sd,)
  [ "$ran" = "$want_ctest" ]
  check "$name" "ctest ran for '$ran', expected '$want_ctest'"
  [ -z "$want_message" ] || grep -qF -- "$want_message" <<<"$output"
  check "$name" "no '$want_message' in the output: $output"
  side=$(grep -E -- '--preset (sanitize|fuzz) @' "$calls" | grep '^cmake')
  [ "$(head -n 1 <<<"$side")" = "cmake --preset sanitize @19" ]
  check "$name" "the side builds did not start at the lowest priority: $side"
  [ "$(tail -n 1 <<<"$side")" = "cmake --build --preset fuzz @$raised" ]
  check "$name" "the last side build did not run at priority $raised: $side"
  [ "$(tail -n 1 <<<"$output")" = "no test results at build/fuzz/Testing/junit.xml" ]
  check "$name" "the skip listing is not last: $output"
done <<'CASES'
all pass|||0|default,sanitize,fuzz|
sanitize build fails|sanitize||1|default,fuzz|FAILED: the sanitize build (log: build/sanitize-build.log)
fuzz build fails|fuzz||1|default,sanitize|compile error in fuzz
default tests fail||default|1|default,sanitize,fuzz|FAILED: the default tests
sanitize tests fail||sanitize|1|default,sanitize,fuzz|FAILED: the sanitize tests
fuzz tests fail||fuzz|1|default,sanitize,fuzz|FAILED: the fuzz tests
CASES
[ "$status" = 0 ] && echo "PASS: the test command fails on every failed stage and runs the rest"
exit "$status"
