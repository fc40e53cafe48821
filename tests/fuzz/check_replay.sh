#!/usr/bin/env bash
# A seed replays: the fuzzer run twice through run_fuzzer.sh from one seed, once with a larger
# environment and from another folder, must end with the same coverage, features and corpus.
# Usage: check_replay.sh RUN_FUZZER FUZZER WORK_DIR [LIBFUZZER ARGUMENTS AND SEED DIRECTORIES...]
set -euo pipefail
run_fuzzer=${1:?usage: check_replay.sh RUN_FUZZER FUZZER WORK_DIR [ARGUMENTS...]}
fuzzer=${2:?}
work=${3:?}
shift 3
mkdir -p "$work"
if ! setarch "$(uname -m)" --addr-no-randomize true 2>/dev/null; then
  echo "SKIPPED: address-space randomisation cannot be turned off here, so no run replays exactly"
  exit 77
fi
ending() { grep -E '^#[0-9]+[[:space:]]+DONE' | sed -E 's/ exec\/s: [0-9]+//; s/ rss: [0-9]+Mb//'; }
first=$(cd "$work" && "$run_fuzzer" "$fuzzer" "$work/first" "$@" 2>&1 | ending)
second=$(cd / && TALLYFOX_REPLAY_BALLAST=$(head -c 5000 /dev/zero | tr '\0' x) \
  "$run_fuzzer" "$fuzzer" "$work/second" "$@" 2>&1 | ending)
echo "first:  $first"
echo "second: $second"
[[ -n $first ]] || { echo "FAILED: the first run printed no final line"; exit 1; }
[[ $first == "$second" ]] || { echo "FAILED: the two runs of one seed ended apart"; exit 1; }
