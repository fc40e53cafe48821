# Sourced by the scripts that reach the real program through assistive technology (AT-SPI).
# start_private_session DIR: starts a D-Bus session bus of its own and, on it, the accessibility
# bus (at-spi-bus-launcher, which starts its own dbus-daemon; the registry daemon is started on
# that bus when the first application registers). Exports DBUS_SESSION_BUS_ADDRESS,
# XDG_RUNTIME_DIR (DIR/runtime, mode 0700, where the accessibility bus puts its socket) and
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, unsets NO_AT_BRIDGE and AT_SPI_BUS_ADDRESS, and returns
# non-zero if either bus did not come up. Logs go to DIR/session.log.
# stop_private_session: ends every process the session started, the buses and whatever they
# started (safe to call when it never started, and more than once).
PRIVATE_SESSION_PIDS=""
PRIVATE_SESSION_LAUNCHER=""

# The pid and every descendant of it, parents first, read once before anything is killed.
private_session_tree() {
  local pid child
  for pid in "$@"; do
    kill -0 "$pid" 2>/dev/null || continue
    echo "$pid"
    for child in $(pgrep -P "$pid"); do private_session_tree "$child"; done
  done
}

start_private_session() {
  local dir=${1:?directory}
  mkdir -p "$dir"
  local log="$dir/session.log"
  : >"$log"
  export XDG_RUNTIME_DIR="$dir/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset NO_AT_BRIDGE AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_PID
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

  # The daemon forks itself away; it writes its address and pid to files, so nothing waits on a
  # pipe the daemon might keep open.
  local address_file="$dir/session-bus.address" pid_file="$dir/session-bus.pid"
  rm -f "$address_file" "$pid_file"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$address_file" 4>"$pid_file" \
    2>>"$log" </dev/null || return 1
  local bus_pid
  bus_pid=$(head -n1 "$pid_file")
  [ -n "$bus_pid" ] || return 1
  PRIVATE_SESSION_PIDS="$bus_pid"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$address_file")
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || return 1
  export DBUS_SESSION_BUS_ADDRESS

  /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$log" 2>&1 </dev/null &
  PRIVATE_SESSION_LAUNCHER=$!
  PRIVATE_SESSION_PIDS="$PRIVATE_SESSION_PIDS $PRIVATE_SESSION_LAUNCHER"
  # Up once the launcher answers with the accessibility bus's address.
  local _ address=""
  for _ in $(seq 100); do
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
    [ -n "$address" ] && break
    sleep 0.1
  done
  echo "accessibility bus: ${address:-none}" >>"$log"
  [ -n "$address" ]
}

stop_private_session() {
  [ -n "$PRIVATE_SESSION_PIDS" ] || return 0
  local pids pid
  # shellcheck disable=SC2086
  pids=$(private_session_tree $PRIVATE_SESSION_PIDS)
  PRIVATE_SESSION_PIDS=""
  [ -n "$pids" ] || return 0
  # shellcheck disable=SC2086
  kill $pids 2>/dev/null
  # The launcher is this shell's child: reap it, or it would stay behind as a zombie that
  # still answers kill -0.
  [ -n "$PRIVATE_SESSION_LAUNCHER" ] && wait "$PRIVATE_SESSION_LAUNCHER" 2>/dev/null
  PRIVATE_SESSION_LAUNCHER=""
  local _ alive
  for _ in $(seq 50); do
    alive=""
    for pid in $pids; do kill -0 "$pid" 2>/dev/null && alive="$alive $pid"; done
    [ -z "$alive" ] && return 0
    sleep 0.1
  done
  # shellcheck disable=SC2086
  kill -KILL $alive 2>/dev/null
  return 0
}
