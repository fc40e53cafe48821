# shellcheck shell=bash
# Sourced by the shell scripts that run the real program. The first lines of such a script,
#   harness_script_args=("$@")
#   harness_options=([--screen WxHxD | --no-display] [--wm] [--bus])
#   . "$(dirname "$0")/../support/harness.sh"
# start the script again inside a private session of tests/support/harness.py (work files under
# $TALLYFOX_WORK, else a directory of its own) unless it already runs in one.
# Then:
#   harness_window CAPTION     prints the id of the visible X window named CAPTION, once shown
#   harness_wait_exit PID S    waits up to S seconds for the child PID to end; sets
#                              harness_status to its exit code (empty if it did not end)
harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The Python pieces of the harness, for the script's own helpers too.
case ":${PYTHONPATH:-}:" in *":$harness_dir:"*) ;; *) export PYTHONPATH="$harness_dir${PYTHONPATH:+:$PYTHONPATH}" ;; esac
if [ -z "${TALLYFOX_HARNESS:-}" ]; then
  exec /usr/bin/python3 "$harness_dir/harness.py" run ${TALLYFOX_WORK:+--work "$TALLYFOX_WORK"} \
    ${harness_options[@]+"${harness_options[@]}"} -- "$0" ${harness_script_args[@]+"${harness_script_args[@]}"}
fi

harness_window() {
  /usr/bin/python3 "$harness_dir/harness.py" window "$1" --timeout "${2:-60}"
}

harness_wait_exit() {
  local pid=$1 seconds=$2 _
  harness_status=""
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      harness_status=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# program_map CAPTION|client|point NAME|item NAME INDEX|rect NAME|text NAME: the map of the
# program (tests/support/program_map.py), e.g. `read -r x y < <(program_map point Button2)`.
program_map() {
  /usr/bin/python3 "$harness_dir/program_map.py" "$@"
}
