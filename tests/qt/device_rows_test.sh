#!/usr/bin/env bash
# The real program on its own Xvfb at a display scale of SCALE (QT_SCALE_FACTOR), clicked by
# xdotool at device pixels, read back through AT-SPI: a click on the last device row of each
# list item selects that item, and a click on the last device pixel of 九九 (bottom right, far
# right of its short text) checks it. Qt gets such a click as a fractional position, which it
# would round onto the next unit.
# Usage: device_rows_test.sh SCALE PROGRAM OUT_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/private_xvfb.sh
. "$here/../support/private_xvfb.sh"
# shellcheck source=../support/private_session.sh
. "$here/../support/private_session.sh"
scale=${1:?scale}
program=${2:?program}
out=${3:?output directory}
atspi_tool="$here/../support/atspi_tool.py"
rm -rf "$out" && mkdir -p "$out"

fail() {
  echo "FAIL (scale $scale): $*"
  for f in "$out"/*.log; do echo "--- $f:"; cat "$f"; done
  exit 1
}

app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  stop_private_session
  stop_private_xvfb
}
trap cleanup EXIT
trap "exit 1" TERM INT HUP
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY

start_private_session "$out" || fail "the session bus or the accessibility bus did not start"
# Room for the whole window at twice its size.
start_private_xvfb "$out/xvfb.log" 1280x1200x24 || fail "Xvfb did not start"
QT_SCALE_FACTOR=$scale "$program" >"$out/program.log" 2>&1 &
app=$!
/usr/bin/python3 "$atspi_tool" --timeout 20 wait "push button" "おわる" --state showing \
  >"$out/wait.log" 2>&1 || fail "おわる never showed on the accessibility bus"
window=$(xdotool search --onlyvisible --name 'ぽぷらん２' | head -n1)
[ -n "$window" ] || fail "no window"

# The device pixel edge of a logical coordinate, rounded as the program rounds it.
device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

x=$(device 99)
items=(１びょうおき ２びょうおき ３びょうおき ４びょうおき ５びょうおき)
for item in 1 2 3 4 0; do
  last_row=$(($(device $((284 + 38 * (item + 1)))) - 1))
  click "$x" "$last_row"
  /usr/bin/python3 "$atspi_tool" --timeout 5 wait "list item" "${items[$item]}" --state selected \
    >"$out/item-$item.log" 2>&1 || fail "device row $last_row did not select item $item"
done

click $(($(device 144) - 1)) $(($(device 219) - 1))
/usr/bin/python3 "$atspi_tool" --timeout 5 wait "radio button" "九九" --state checked \
  >"$out/radio.log" 2>&1 || fail "the last device pixel of 九九 did not check it"

/usr/bin/python3 "$atspi_tool" "do" "push button" "おわる" Press >"$out/press.log" 2>&1 ||
  fail "could not press おわる"
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
wait "$app"
status=$?
app=""
[ "$status" = 0 ] || fail "the program ended with exit code $status"
echo "PASS (scale $scale): every item's last device row and 九九's last pixel act on them"
