#!/usr/bin/env bash
# Runs the real program in a private session with the accessibility bus and reaches it only
# through AT-SPI, as a screen reader does: reads its accessible tree (every control where the
# layout puts it, check_control_extents.py), presses おわる through the
# button's Action interface, and expects the program to end by itself with exit code 0 and to
# have written nothing to stderr.
# Usage: assistive_close_test.sh DISPLAY PROGRAM OUT_DIR
#   x11      on a private Xvfb
#   wayland  natively on a private headless Weston (QT_QPA_PLATFORM=wayland), which has no input
#            seat: assistive technology is the only way to press anything there. The program's
#            Wayland requests are traced (WAYLAND_DEBUG=client), to see that it made a native
#            top-level window named after its desktop entry; the trace is all its stderr may hold.
set -u
here=$(cd "$(dirname "$0")" && pwd)
harness_script_args=("$@")
display_option=()
[ "${1:-}" = wayland ] && display_option=(--no-display)
harness_options=("${display_option[@]}" --bus)
# shellcheck source=../support/harness.sh
. "$here/../support/harness.sh"
kind=${1:?x11 or wayland}
program=${2:?program}
out=${3:?output directory}
atspi_tool="$here/../support/atspi_tool.py"
rm -rf "$out" && mkdir -p "$out"
skip_code=77

fail() {
  echo "FAIL ($kind): $*"
  for f in "$out"/*.log; do echo "--- $f:"; cat "$f"; done
  exit 1
}

case "$kind" in
  x11) ;;
  wayland)
    socket="tallyfox2-test-$$"
    weston --backend=headless-backend.so --socket="$socket" --no-config --idle-time=0 \
      >"$out/weston.log" 2>&1 &
    compositor=$!
    # Up in well under a second; a slow machine gets a minute. A Weston that ends instead
    # cannot run here: that is a skip, with its reason. One still starting after a minute is
    # a fault.
    for _ in $(seq 600); do
      [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
      kill -0 "$compositor" 2>/dev/null || break
      sleep 0.1
    done
    if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
      kill -0 "$compositor" 2>/dev/null && fail "headless Weston made no socket within 60 s"
      echo "SKIPPED: headless Weston cannot run on this machine; it ended saying:"
      cat "$out/weston.log"
      exit $skip_code
    fi
    export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
    ;;
  *) fail "unknown display kind $kind" ;;
esac

"$program" >"$out/program-stdout.log" 2>"$out/program-stderr.log" &
app=$!

# Poll through the accessibility bus: the window's おわる button is there once the window shows.
/usr/bin/python3 "$atspi_tool" --timeout 60 wait "push button" "おわる" --state showing \
  >"$out/wait.log" 2>&1 || fail "おわる never showed on the accessibility bus"
/usr/bin/python3 "$atspi_tool" tree >"$out/tree.txt" 2>"$out/tree.log" || fail "could not read the tree"
for control in 'push button "タイマーで"' 'push button "おわる"' 'push button "ひとつずつ"' \
                'radio button "たしざん１けた＋１けた"' 'check box "ばらばらのならびでだす"'; do
  grep -qF "$control" "$out/tree.txt" || fail "the tree lacks $control: $(cat "$out/tree.txt")"
done
# Every control where the layout puts it, as a screen reader reads it.
/usr/bin/python3 "$here/check_control_extents.py" "$out/tree.txt" >"$out/extents.log" 2>&1 ||
  fail "controls out of place: $(cat "$out/extents.log")"
# The problem line as it first shows: only the sign and "＝".
[ "$(/usr/bin/python3 "$atspi_tool" labels | grep -v '^$' | tr '\n' ' ')" = "＋ ＝ " ] ||
  fail "the labels read $(/usr/bin/python3 "$atspi_tool" labels | tr '\n' '|')"

# The tool finds only what is there: no such button, and no such action on おわる.
/usr/bin/python3 "$atspi_tool" --timeout 0.3 wait "push button" "おわらない" >"$out/absent.log" 2>&1 &&
  fail "the tool found a button that is not there"
/usr/bin/python3 "$atspi_tool" "do" "push button" "おわる" Toggle >"$out/no-action.log" 2>&1 &&
  fail "the tool did an action おわる does not have"
kill -0 "$app" 2>/dev/null || fail "the program ended before おわる was pressed"

/usr/bin/python3 "$atspi_tool" "do" "push button" "おわる" Press >"$out/press.log" 2>&1 ||
  fail "could not press おわる"
harness_wait_exit "$app" 60 || fail "the program did not end within 60 s of おわる"
[ "$harness_status" = 0 ] || fail "the program ended with exit code $harness_status"
if [ "$kind" = wayland ]; then
  grep -q '^\[ *[0-9.]*\]  -> xdg_toplevel@[0-9]*\.set_app_id("com\.brindlewren\.tallyfox2")$' \
    "$out/program-stderr.log" || fail "no native Wayland window with the desktop entry's app_id"
  grep -v '^\[ *[0-9.]*\] ' "$out/program-stderr.log" >"$out/program-messages.log"
else
  cp "$out/program-stderr.log" "$out/program-messages.log"
fi
[ ! -s "$out/program-messages.log" ] || fail "the program wrote to stderr: $(cat "$out/program-messages.log")"
echo "PASS ($kind): tree read, おわる pressed through AT-SPI, exit code 0, nothing on stderr"
