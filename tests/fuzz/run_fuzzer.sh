#!/usr/bin/env bash
# Runs a fuzzer for a set number of inputs from a fixed seed and from the seeds in the tree only,
# so that every run of the test command takes the same path on any machine, however fast.
# TALLYFOX_RANDOM_SEED=N replays seed N; TALLYFOX_RANDOM_SEED=random draws a fresh one. libFuzzer
# prints the seed it runs with ("INFO: Seed: N"). NEW_INPUTS is emptied first: the inputs an
# earlier run found would take this run elsewhere. Nothing but the seed may steer the mutations:
# not the comparisons libFuzzer records (-use_cmp=0: they include addresses, which move with the
# size of the environment), not where the address space is laid out (no randomisation), and not
# the clock (-reload=0: no rereading of the corpus directory every second), and not where the
# stack starts (below). Time is bounded by the test's time-out, which fails it.
# Usage: run_fuzzer.sh FUZZER NEW_INPUTS [LIBFUZZER ARGUMENTS AND SEED CORPUS DIRECTORIES...]
set -u
fuzzer=${1:?usage: run_fuzzer.sh FUZZER NEW_INPUTS [ARGUMENTS...]}
new_inputs=${2:?usage: run_fuzzer.sh FUZZER NEW_INPUTS [ARGUMENTS...]}
shift 2
case "${TALLYFOX_RANDOM_SEED:-}" in
  "") seed=20240613 ;;
  random) seed=0 ;;  # libFuzzer's own choice
  *) seed=$TALLYFOX_RANDOM_SEED ;;
esac
rm -rf "$new_inputs"
mkdir -p "$new_inputs" || exit 1
echo "replay with TALLYFOX_RANDOM_SEED=<the seed below>; TALLYFOX_RANDOM_SEED=random for a fresh one"
fixed_addresses=(setarch "$(uname -m)" --addr-no-randomize)
if ! "${fixed_addresses[@]}" true 2>/dev/null; then
  echo "address-space randomisation cannot be turned off here: this run will not replay exactly"
  fixed_addresses=()
fi
# The first directory is where libFuzzer writes what it finds; the seed corpus is only read.
command=("$fuzzer" -seed="$seed" -reload=0 -use_cmp=0 "$new_inputs" "$@")
# Where the stack starts depends on how many bytes the arguments and the environment take, and
# stack addresses reach the features libFuzzer counts (a run with a 5 KB larger environment took
# another path). So the fuzzer gets a fixed set of variables, padded so that the arguments and
# the environment always take the same number of bytes: a seed then starts from the same stack
# from any shell, folder or CI job.
LC_ALL=C  # ${#word} below counts bytes
kept=(PATH HOME TMPDIR LANG ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS LLVM_SYMBOLIZER_PATH)
environment=()
for name in "${kept[@]}"; do environment+=("$name=${!name:-}"); done
size=$(( ${#fuzzer} + 1 ))  # the kernel keeps the program's path once more (AT_EXECFN)
for word in "${command[@]}" "${environment[@]}"; do size=$(( size + ${#word} + 1 )); done
pad_name=TALLYFOX_STACK_PAD=
pad=$(( 65536 - size - ${#pad_name} - 1 ))
if (( pad < 0 )); then
  echo "the arguments and environment take $size bytes, more than the 64 KiB they are padded to"
  exit 1
fi
environment+=("$pad_name$(printf '%*s' "$pad" '' | tr ' ' x)")
exec env -i "${environment[@]}" "${fixed_addresses[@]}" "${command[@]}"
