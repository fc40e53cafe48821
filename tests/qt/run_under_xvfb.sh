#!/usr/bin/env bash
# Runs the real program under its own Xvfb and drives it from outside, as a user would.
# Usage: run_under_xvfb.sh SCENARIO PROGRAM CLOSE_HELPER OUT_DIR
#   click-close     take a screenshot of the screen, then close with a click on おわる
#   keyboard-close  Tab to おわる and press Enter
#   wm-close        close as the window manager does (close box, Alt+F4)
#   timed-run-close start a timed run, wait until two ticks have changed the window, close with
#                   a click on おわる
# Fails unless the program ends by itself with exit code 0. The program's state is read through
# AT-SPI, on the session's accessibility bus.
set -u
harness_script_args=("$@")
harness_options=(--bus)
# shellcheck source=../support/harness.sh
. "$(dirname "$0")/../support/harness.sh"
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

read -r client_width client_height < <(program_map client)
caption=$(program_map caption)
"$program" >"$log" 2>&1 &
app=$!
window=$(harness_window "$caption") || fail "no window appeared"
atspi() { /usr/bin/python3 "$harness_dir/atspi_tool.py" --timeout 60 "$@" >>"$out/$scenario-atspi.log" 2>&1; }
atspi wait "push button" "$(program_map text Button2)" --state showing ||
  fail "おわる never showed on the accessibility bus"

# The centre of a control of the client area (logical units, 100 % scale) to click.
click() {
  local x y
  read -r x y < <(program_map point "$1")
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

case "$scenario" in
  click-close)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = "$client_width" ] && [ "$HEIGHT" = "$client_height" ] ||
      fail "client area ${WIDTH}x${HEIGHT}, expected ${client_width}x$client_height"
    xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (128 x 128)' || fail "the window has no icon"
    # Not blank: many colours (text, controls, selection), not one background; taken again
    # while the first paint has not landed, for up to 30 s.
    for _ in $(seq 60); do
      import -window root "$out/screen.png" || fail "import failed"
      import -window "$window" "$out/window.png" || fail "import failed"
      colours=$(convert "$out/window.png" -format '%k' info:)
      deviation=$(convert "$out/screen.png" -format '%[fx:standard_deviation>0.01]' info:)
      [ "$colours" -gt 50 ] && [ "$deviation" = 1 ] && break
      sleep 0.5
    done
    [ "$colours" -gt 50 ] && [ "$deviation" = 1 ] || fail "screenshot looks blank ($colours colours)"
    echo "screenshot: $out/screen.png, window: $out/window.png ($colours colours)"
    click Button2  # おわる
    ;;
  keyboard-close)
    xdotool windowfocus --sync "$window"
    sleep 0.2
    # From the first radio button: five more radio buttons, タイマーで, then おわる.
    xdotool key Tab Tab Tab Tab Tab Tab Tab Return
    ;;
  wm-close) "$close_helper" "$window" || fail "could not send the close request" ;;
  timed-run-close)
    set_size=$(program_map set_size RadioButton1)
    click Button1  # タイマーで: problem 1 at once, then a half-step a second
    atspi wait label "1/$set_size" || fail "the timed run did not start"
    import -window "$window" "$out/run-before-tick.png"
    # Two ticks later problem 2 is on screen (whatever the first tick had done when the picture
    # was taken), and the window shows it.
    atspi wait label "2/$set_size" || fail "no tick brought problem 2"
    import -window "$window" "$out/run-after-tick.png"
    changed=$(compare -metric AE "$out/run-before-tick.png" "$out/run-after-tick.png" null: 2>&1)
    [ "${changed%% *}" != 0 ] || fail "the ticks did not change the window"
    click Button2
    ;;
  *) fail "unknown scenario" ;;
esac

harness_wait_exit "$app" 60 || fail "the program is still running 60 s after the close"
[ "$harness_status" = 0 ] || fail "exit code $harness_status"
echo "PASS ($scenario): the program ended with exit code 0"
