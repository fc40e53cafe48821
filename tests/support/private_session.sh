# shellcheck shell=bash
# Sourced by the scripts that reach the real program through assistive technology (AT-SPI).
# start_private_session DIR: starts a D-Bus session bus of its own and, on it, the accessibility
# bus (at-spi-bus-launcher, which starts its own dbus-daemon; that bus starts the registry
# daemon when the first application registers). Exports DBUS_SESSION_BUS_ADDRESS,
# XDG_RUNTIME_DIR (DIR/runtime, mode 0700, where the accessibility bus puts its socket) and
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, unsets NO_AT_BRIDGE and AT_SPI_BUS_ADDRESS, and returns
# non-zero if either bus did not come up. Logs go to DIR/session.log.
# stop_private_session: ends every process the session started, the buses and whatever they
# started (safe to call when it never started, and more than once).
#
# Each bus runs in a process group of its own, and whatever a bus starts stays in its group even
# when it is orphaned (the registry daemon is), so ending the two groups ends them all.
PRIVATE_SESSION_GROUPS=""

# The live processes of the given process groups (zombies are not: they wait to be reaped).
private_session_alive() {
  ps -e -o pgid=,pid=,stat= | awk -v groups=" $* " 'index(groups, " " $1 " ") && $3 !~ /^Z/ { print $2 }'
}

# A file's first line once it is there (polled for up to 10 s).
private_session_read() {
  local _
  for _ in $(seq 100); do
    [ -s "$1" ] && { head -n1 "$1"; return 0; }
    sleep 0.1
  done
  return 1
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

  # The session bus forks itself away into a new session. It writes its address and pid to
  # files, so nothing waits on a pipe the daemon might keep open.
  local address_file="$dir/session-bus.address" pid_file="$dir/session-bus.pid"
  local launcher_pid_file="$dir/atspi-launcher.pid"
  rm -f "$address_file" "$pid_file" "$launcher_pid_file"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$address_file" 4>"$pid_file" \
    2>>"$log" </dev/null || return 1
  local bus_pid
  bus_pid=$(private_session_read "$pid_file") || return 1
  PRIVATE_SESSION_GROUPS="$bus_pid"
  DBUS_SESSION_BUS_ADDRESS=$(private_session_read "$address_file") || return 1
  export DBUS_SESSION_BUS_ADDRESS

  # The launcher leads a new session too; the shell in front of it tells its pid.
  # shellcheck disable=SC2016
  setsid --fork sh -c 'echo $$ >"$0"; exec /usr/libexec/at-spi-bus-launcher --launch-immediately' \
    "$launcher_pid_file" >>"$log" 2>&1 </dev/null
  local launcher_pid
  launcher_pid=$(private_session_read "$launcher_pid_file") || return 1
  PRIVATE_SESSION_GROUPS="$PRIVATE_SESSION_GROUPS $launcher_pid"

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
  [ -n "$PRIVATE_SESSION_GROUPS" ] || return 0
  local groups=$PRIVATE_SESSION_GROUPS group _
  PRIVATE_SESSION_GROUPS=""
  for group in $groups; do kill -TERM -- "-$group" 2>/dev/null; done
  for _ in $(seq 50); do
    [ -z "$(private_session_alive "$groups")" ] && return 0
    sleep 0.1
  done
  for group in $groups; do kill -KILL -- "-$group" 2>/dev/null; done
  return 0
}
