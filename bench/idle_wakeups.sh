#!/usr/bin/env bash
# How often the program wakes up while nobody uses it: the context switches of all its threads
# over 10 s, under a private Xvfb, (1) idle after start-up, (2) idle after a single step, and
# for comparison (3) during a timed run at one second a half-step. A stopped timer must arm
# nothing, so (1) and (2) should be 0. Not a test: it prints figures.
# Usage: bench/idle_wakeups.sh [BUILD_DIR [SECONDS]]
set -eu
harness_script_args=("$@")
# shellcheck source=../tests/support/harness.sh
. "$(dirname "$0")/../tests/support/harness.sh"
build=${1:-build/default}
seconds=${2:-10}
program=$build/app/tallyfox2
export TALLYFOX_PROGRAM_MAP=${TALLYFOX_PROGRAM_MAP:-$build/program_map.json}

"$program" >/dev/null 2>&1 &
app=$!
window=$(harness_window "$(program_map caption)") || { echo "no window appeared" >&2; exit 1; }

switches() {
  cat /proc/"$app"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}
measure() {
  sleep 1  # let the last input's repaint settle
  local before after
  before=$(switches)
  sleep "$seconds"
  after=$(switches)
  printf '%-32s %6d wake-ups in %d s (%d threads)\n' "$1" $((after - before)) "$seconds" \
    "$(ls /proc/"$app"/task | wc -l)"
}
click() { xdotool mousemove --window "$window" $(program_map point "$1") click 1; }

measure "idle after start-up"
click Button3  # ひとつずつ
measure "idle after a single step"
click Button1  # タイマーで, one second a half-step
measure "timed run at 1 s (comparison)"
click Button2  # おわる
wait "$app"
