#!/usr/bin/env bash
# Runs a fuzzer from a fixed seed, so that every run of the test command from a fresh build takes
# the same path. TALLYFOX_RANDOM_SEED=N replays seed N; TALLYFOX_RANDOM_SEED=random draws a fresh
# one. libFuzzer prints the seed it runs with ("INFO: Seed: N").
# Usage: run_fuzzer.sh FUZZER [LIBFUZZER ARGUMENTS...]
set -u
fuzzer=${1:?usage: run_fuzzer.sh FUZZER [ARGUMENTS...]}
shift
case "${TALLYFOX_RANDOM_SEED:-}" in
  "") seed=20240613 ;;
  random) seed=0 ;;  # libFuzzer's own choice
  *) seed=$TALLYFOX_RANDOM_SEED ;;
esac
echo "replay with TALLYFOX_RANDOM_SEED=<the seed below>; TALLYFOX_RANDOM_SEED=random for a fresh one"
exec "$fuzzer" -seed="$seed" "$@"
