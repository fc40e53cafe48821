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
ctest --preset default
# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
# The fuzzers, each for a bounded time (tests/fuzz/README.md runs them longer).
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
