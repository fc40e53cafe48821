#!/usr/bin/env bash
# Runs the real program under its own Xvfb, through a wrapper command (strace, valgrind), and
# takes it through a session as a child would: single steps, a kind and shuffle change, a timed
# run with two ticks, then おわる. Fails unless the program ends by itself with exit code 0.
# Usage: drive_program.sh OUT_DIR SLOWDOWN COMMAND...
#   SLOWDOWN multiplies the waits for the window and for the exit (valgrind needs ~20).
set -u
harness_script_args=("$@")
# shellcheck source=../support/harness.sh
. "$(dirname "$0")/../support/harness.sh"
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

# A home of its own, so that anything written there would show and nothing of the user's is read.
export HOME="$out/home" XDG_RUNTIME_DIR="$out/runtime" XDG_CACHE_HOME="$out/home/.cache"
export XDG_CONFIG_HOME="$out/home/.config"
rm -rf "$HOME" "$XDG_RUNTIME_DIR"
mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# A session bus of its own, as a desktop has; without one the toolkit would start one itself.
dbus-run-session -- "$@" >"$log" 2>&1 &
app=$!
window=$(harness_window "$(program_map caption)" $((60 * slowdown))) || fail "no window appeared"
pause() { sleep "$(awk -v s="$1" -v k="$slowdown" 'BEGIN { print s * k }')"; }
pause 0.3

# Centres of the controls in the client area (logical units at 100 %), from the map.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  pause 0.1
}
click() { click_at $(program_map point "$1"); }
click Button3                       # ひとつずつ: problem
click Button3                       # its answer
click Button3                       # the next problem
click RadioButton2                  # たしざん２けた＋１けた
click CheckBox1                     # ばらばらのならびでだす
click_at $(program_map item ListBox1 1)  # ２びょうおき
click_at $(program_map item ListBox1 0)  # back to １びょうおき
click Button1                       # タイマーで
sleep 2.4      # two ticks at one second, in real time whatever the slowdown
click Button2                       # おわる

harness_wait_exit "$app" $((60 * slowdown)) || fail "the program is still running after the close"
[ "$harness_status" = 0 ] || fail "exit code $harness_status"
echo "the program ended with exit code 0"
