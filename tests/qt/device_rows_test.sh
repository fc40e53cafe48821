#!/usr/bin/env bash
# The real program on its own Xvfb at a display scale of SCALE (QT_SCALE_FACTOR), clicked by
# xdotool at device pixels, read back through AT-SPI: a click on the last device row of each
# list item selects that item, and a click on the last device pixel of 九九 (bottom right, far
# right of its short text) checks it. Qt gets such a click as a fractional position, which it
# would round onto the next unit.
# Usage: device_rows_test.sh SCALE PROGRAM OUT_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
harness_script_args=("$@")
# Room for the whole window at twice its size.
harness_options=(--screen 1280x1200x24 --bus)
# shellcheck source=../support/harness.sh
. "$here/../support/harness.sh"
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

QT_SCALE_FACTOR=$scale "$program" >"$out/program.log" 2>&1 &
app=$!
/usr/bin/python3 "$atspi_tool" --timeout 60 wait "push button" "おわる" --state showing \
  >"$out/wait.log" 2>&1 || fail "おわる never showed on the accessibility bus"
window=$(harness_window "$(program_map caption)") || fail "no window"

# The device pixel edge of a logical coordinate, rounded as the program rounds it.
device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

read -r list_x _ < <(program_map point ListBox1)
x=$(device "$list_x")
mapfile -t items < <(program_map items ListBox1)
for item in 1 2 3 4 0; do
  read -r _ top _ height < <(program_map item_rect ListBox1 "$item")
  last_row=$(($(device "$(echo "$top + $height" | bc)") - 1))
  click "$x" "$last_row"
  /usr/bin/python3 "$atspi_tool" --timeout 60 wait "list item" "${items[$item]}" --state selected \
    >"$out/item-$item.log" 2>&1 || fail "device row $last_row did not select item $item"
done

read -r left top width height < <(program_map rect RadioButton5)
click $(($(device $((left + width))) - 1)) $(($(device $((top + height))) - 1))
/usr/bin/python3 "$atspi_tool" --timeout 60 wait "radio button" "$(program_map text RadioButton5)" \
  --state checked >"$out/radio.log" 2>&1 || fail "the last device pixel of 九九 did not check it"

/usr/bin/python3 "$atspi_tool" "do" "push button" "おわる" Press >"$out/press.log" 2>&1 ||
  fail "could not press おわる"
harness_wait_exit "$app" 60 || fail "the program did not end within 60 s of おわる"
[ "$harness_status" = 0 ] || fail "the program ended with exit code $harness_status"
echo "PASS (scale $scale): every item's last device row and 九九's last pixel act on them"
