#!/usr/bin/env bash
# Builds everything and runs every test. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
# At the end, however it ends: every test that did not run, with its reason. Under CI=true a skip
# that tests/allowed_skips.txt does not allow fails the command.
rm -f build/*/Testing/junit.xml
report_skips() {
  local status=$? dir
  for dir in build/default build/sanitize build/fuzz; do
    /usr/bin/python3 tests/support/print_skips.py "$dir" || { [ "$status" -ne 0 ] || status=1; }
  done
  exit "$status"
}
trap report_skips EXIT
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

# The builds under AddressSanitizer and UndefinedBehaviorSanitizer and for the fuzzers compile at
# the lowest priority while the default tests run, most of which wait on a window, a timer or
# the network and leave the cores idle. Their output goes to build/PRESET-build.log, shown when
# a build fails; build/side-builds.done lists the presets whose build succeeded.
side_builds() { # PRESET...
  renice -n 19 -p "$BASHPID" >/dev/null
  for preset in "$@"; do
    if { cmake --preset "$preset" && cmake --build --preset "$preset"; } >"build/$preset-build.log" 2>&1; then
      echo "$preset"
    fi
  done
}
mkdir -p build
rm -f build/side-builds.done
side_builds sanitize fuzz >build/side-builds.done &
side_builds_pid=$!

failed=()
ctest --preset default || failed+=("the default tests")
# Nothing else runs now, so the side builds no longer need to give way: beside other busy
# processes they would crawl on at the lowest priority. Raising a priority takes root; a user's
# run just waits longer.
raise_priority() { # PID: that process and all below it, so that what they start inherits it
  local child
  renice -n 0 -p "$1" >/dev/null 2>&1 || return 0
  for child in $(pgrep -P "$1"); do raise_priority "$child"; done
}
raise_priority "$side_builds_pid"
wait "$side_builds_pid" || failed+=("the sanitize and fuzz builds")
# The same tests again under the sanitizers; then the fuzzers, each for a bounded time
# (tests/fuzz/README.md runs them longer).
for preset in sanitize fuzz; do
  if grep -qx "$preset" build/side-builds.done; then
    ctest --preset "$preset" || failed+=("the $preset tests")
  else
    tail -n 60 "build/$preset-build.log"
    failed+=("the $preset build (log: build/$preset-build.log)")
  fi
done
if ((${#failed[@]})); then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
