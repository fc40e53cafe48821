# Sourced by the scripts that run the real program on a display of its own.
# start_private_xvfb LOG [SCREEN]: starts Xvfb on a display number it picks itself (told through a
# pipe), with a screen of SCREEN (default 1024x768x24), sets XVFB_PID and DISPLAY, and returns
# non-zero if the server did not come up.
# stop_private_xvfb: ends it again (safe to call when it never started).
start_private_xvfb() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${2:-1024x768x24}" -nolisten tcp -noreset 3>"$display_file" 2>"$1" &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  if [ ! -s "$display_file" ]; then
    rm -f "$display_file"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$display_file")"
  rm -f "$display_file"
}

stop_private_xvfb() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}
