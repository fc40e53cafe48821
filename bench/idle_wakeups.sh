#!/usr/bin/env bash
# How often the program wakes up while nobody uses it: the context switches of all its threads
# over 10 s, under a private Xvfb, (1) idle after start-up, (2) idle after a single step, and
# for comparison (3) during a timed run at one second a half-step. A stopped timer must arm
# nothing, so (1) and (2) should be 0. Not a test: it prints figures.
# Usage: bench/idle_wakeups.sh [BUILD_DIR [SECONDS]]
set -eu
build=${1:-build/default}
seconds=${2:-10}
program=$build/app/tallyfox2
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
app=""
trap '[ -n "$app" ] && kill $app 2>/dev/null; kill $xvfb 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")"
export XDG_RUNTIME_DIR=$(mktemp -d)
unset QT_QPA_PLATFORM

"$program" >/dev/null 2>&1 &
app=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name 'ぽぷらん２' 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }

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
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

measure "idle after start-up"
click 252 460  # ひとつずつ
measure "idle after a single step"
click 252 376  # タイマーで, one second a half-step
measure "timed run at 1 s (comparison)"
click 252 304  # おわる
wait "$app"
app=""
