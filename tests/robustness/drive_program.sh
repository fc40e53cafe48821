#!/usr/bin/env bash
# Runs the real program under its own Xvfb, through a wrapper command (strace, valgrind), and
# takes it through a session as a child would: single steps, a kind and shuffle change, a timed
# run with two ticks, then おわる. Fails unless the program ends by itself with exit code 0.
# Usage: drive_program.sh OUT_DIR SLOWDOWN COMMAND...
#   SLOWDOWN multiplies the waits for the window and for the exit (valgrind needs ~20).
set -u
# shellcheck source=../support/private_xvfb.sh
. "$(dirname "$0")/../support/private_xvfb.sh"
out=${1:?output directory}
slowdown=${2:?slowdown}
shift 2
mkdir -p "$out"
log="$out/program.log"
: >"$log"

fail() {
  echo "FAIL: $*"
  echo "--- program output:"
  tail -n 50 "$log"
  exit 1
}

app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  stop_private_xvfb
}
trap cleanup EXIT
start_private_xvfb "$out/xvfb.log" || fail "Xvfb did not start"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
# A home of its own, so that anything written there would show and nothing of the user's is read.
export HOME="$out/home" XDG_RUNTIME_DIR="$out/runtime" XDG_CACHE_HOME="$out/home/.cache"
export XDG_CONFIG_HOME="$out/home/.config"
rm -rf "$HOME" "$XDG_RUNTIME_DIR"
mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# A session bus of its own, as a desktop has; without one the toolkit would start one itself.
dbus-run-session -- "$@" >"$log" 2>&1 &
app=$!
window=""
for _ in $(seq $((100 * slowdown))); do
  window=$(xdotool search --onlyvisible --name 'ぽぷらん２' 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
pause() { sleep "$(awk -v s="$1" -v k="$slowdown" 'BEGIN { print s * k }')"; }
pause 0.3

# Centres of the controls in the client area (logical units at 100 %).
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  pause 0.1
}
click 252 460  # ひとつずつ: problem
click 252 460  # its answer
click 252 460  # the next problem
click 281 129  # たしざん２けた＋１けた
click 120 249  # ばらばらのならびでだす
click 99 341   # ２びょうおき
click 99 303   # back to １びょうおき
click 252 376  # タイマーで
sleep 2.4      # two ticks at one second, in real time whatever the slowdown
click 252 304  # おわる

for _ in $(seq $((100 * slowdown))); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program is still running after the close"
wait "$app"
code=$?
app=""
[ "$code" = 0 ] || fail "exit code $code"
echo "the program ended with exit code 0"
