#!/usr/bin/env bash
# The Linux program is hardened: PIE, full RELRO (relocations read-only and bound at start-up),
# stack protector, fortified libc calls, a non-executable stack and control-flow protection.
# - hardening-check (devscripts) reads PIE, stack protector, RELRO and immediate binding.
# - Its fortify check only sees __*_chk calls, which the compiler emits only where it knows an
#   object's size; C++ code copies through std::string and std::vector, where it does not. So
#   fortify is checked where it is decided: every file the build compiles is compiled with
#   -D_FORTIFY_SOURCE=2 and optimisation (compile_commands.json).
# - Its control-flow check wants the x86 IBT note on the whole file, which the linker drops
#   because Debian's C start-up files carry none; so it is read from our own code instead:
#   -fcf-protection starts every function whose address can be taken with endbr64.
# Usage: hardening_test.sh COMPILE_COMMANDS_JSON PROGRAM...
set -u
commands=${1:?compile_commands.json}
shift
status=0

total=$(grep -c '"command":' "$commands")
for flag in -D_FORTIFY_SOURCE=2 '-O[123s]' -fstack-protector-strong -fcf-protection; do
  missing=$(grep '"command":' "$commands" | grep -cvE -- " $flag( |\")" || true)
  if [ "$missing" != 0 ]; then
    echo "FAIL: $missing of $total compile commands lack $flag"
    status=1
  fi
done
[ $status = 0 ] &&
  echo "All $total compile commands: optimised, -D_FORTIFY_SOURCE=2, -fstack-protector-strong," \
    "-fcf-protection"

for program in "$@"; do
  hardening-check --nocfprotection --nofortify "$program" || status=1
  if readelf -lW "$program" | grep -E '^\s+GNU_STACK' | grep -qE '\sRWE\s'; then
    echo "FAIL: $program: executable stack"
    status=1
  fi
  first=$(objdump -d --no-show-raw-insn --disassemble=main "$program" |
    awk '/^[0-9a-f]+ <main>:$/ { getline; print; exit }')
  case "$first" in
    *endbr64*) echo " Control flow protection: yes (main starts with endbr64)" ;;
    *) echo "FAIL: $program: main does not start with endbr64: $first"; status=1 ;;
  esac
done
exit $status
