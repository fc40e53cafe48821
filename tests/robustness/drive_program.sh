#!/usr/bin/env bash
# Runs the real program in the harness's session (its own Xvfb, session bus and accessibility
# bus), through a wrapper command (strace, valgrind), and takes it through a session as a child
# would: single steps, a kind and shuffle change, a timed run until its second tick shows, then
# おわる. Fails unless the program ends by itself with exit code 0.
# Usage: drive_program.sh OUT_DIR SLOWDOWN COMMAND...
#   SLOWDOWN multiplies the limits of the waits (valgrind runs the program ~8 times slower).
# The session's files (its runtime folder among them) go to $TALLYFOX_WORK when set.
set -u
harness_script_args=("$@")
harness_options=(--bus)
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
export HOME="$out/home" XDG_CACHE_HOME="$out/home/.cache" XDG_CONFIG_HOME="$out/home/.config"
rm -rf "$HOME"
mkdir -p "$HOME"

limit=$((60 * slowdown))
atspi() { /usr/bin/python3 "$harness_dir/atspi_tool.py" --timeout "$limit" "$@" >>"$out/atspi.log" 2>&1; }
"$@" >"$log" 2>&1 &
app=$!
window=$(harness_window "$(program_map caption)" "$limit") || fail "no window appeared"
# Up and answering: the button that ends it is on the accessibility bus.
atspi wait "push button" "$(program_map text Button2)" --state showing ||
  fail "おわる never showed on the accessibility bus"
pause() { sleep "$(awk -v s="$1" -v k="$slowdown" 'BEGIN { print s * k }')"; }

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
click Button1                       # タイマーで: problem 1 at once, then a half-step a second
# The second tick shows problem 2: the status line reads 2/N, N the size of the chosen set.
atspi wait label "2/$(program_map set_size RadioButton2)" ||
  fail "the timed run did not reach problem 2 (see $out/atspi.log)"
click Button2                       # おわる

harness_wait_exit "$app" $((60 * slowdown)) || fail "the program is still running after the close"
[ "$harness_status" = 0 ] || fail "exit code $harness_status"
echo "the program ended with exit code 0"
