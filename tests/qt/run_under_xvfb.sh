#!/usr/bin/env bash
# Runs the real program under its own Xvfb and drives it from outside, as a user would.
# Usage: run_under_xvfb.sh SCENARIO PROGRAM CLOSE_HELPER OUT_DIR
#   screenshot      start, take a screenshot of the screen, close with a click on おわる
#   click-close     close with a click on おわる
#   keyboard-close  Tab to おわる and press Enter
#   wm-close        close as the window manager does (close box, Alt+F4)
#   timed-run-close start a timed run, wait for a tick, close with a click on おわる
# Fails unless the program ends by itself with exit code 0.
set -u
# shellcheck source=../support/private_xvfb.sh
. "$(dirname "$0")/../support/private_xvfb.sh"
scenario=${1:?scenario}
program=${2:?program}
close_helper=${3:?close helper}
out=${4:?output directory}
mkdir -p "$out"
log="$out/$scenario.log"
: >"$log"

fail() {
  echo "FAIL ($scenario): $*"
  echo "--- program output:"; cat "$log"
  exit 1
}

app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  stop_private_xvfb
}
trap cleanup EXIT
start_private_xvfb "$out/xvfb-$scenario.log" || fail "Xvfb did not start"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

"$program" >"$log" 2>&1 &
app=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name 'ぽぷらん２' 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
sleep 0.3  # let the first paint land

# A point of the client area (logical units, 100 % scale) to click.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

case "$scenario" in
  screenshot)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 377 ] && [ "$HEIGHT" = 528 ] || fail "client area ${WIDTH}x${HEIGHT}, expected 377x528"
    xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (128 x 128)' || fail "the window has no icon"
    import -window root "$out/screen.png" || fail "import failed"
    import -window "$window" "$out/window.png" || fail "import failed"
    # Not blank: many colours (text, controls, selection), not one background.
    colours=$(convert "$out/window.png" -format '%k' info:)
    deviation=$(convert "$out/screen.png" -format '%[fx:standard_deviation>0.01]' info:)
    [ "$colours" -gt 50 ] && [ "$deviation" = 1 ] || fail "screenshot looks blank ($colours colours)"
    echo "screenshot: $out/screen.png, window: $out/window.png ($colours colours)"
    click 252 304
    ;;
  click-close) click 252 304 ;;
  keyboard-close)
    xdotool windowfocus --sync "$window"
    sleep 0.2
    # From the first radio button: five more radio buttons, タイマーで, then おわる.
    xdotool key Tab Tab Tab Tab Tab Tab Tab Return
    ;;
  wm-close) "$close_helper" "$window" || fail "could not send the close request" ;;
  timed-run-close)
    click 252 376
    sleep 0.3
    import -window "$window" "$out/run-before-tick.png"
    sleep 1.2  # the shortest pace is 1 s: the first tick has shown the answer
    import -window "$window" "$out/run-after-tick.png"
    changed=$(compare -metric AE "$out/run-before-tick.png" "$out/run-after-tick.png" null: 2>&1)
    [ "${changed%% *}" != 0 ] || fail "no tick changed the window"
    click 252 304
    ;;
  *) fail "unknown scenario" ;;
esac

for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then fail "the program is still running 10 s after the close"; fi
wait "$app"
code=$?
app=""
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS ($scenario): the program ended with exit code 0"
