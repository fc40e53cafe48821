#!/usr/bin/env bash
# Start-up time to the first shown window and peak RSS of tallyfox2 beside a bare Qt Widgets
# window, under a private Xvfb. Not a test: it prints figures.
# Usage: bench/qt_startup_bench.sh [BUILD_DIR [RUNS]]
set -eu
harness_script_args=("$@")
# shellcheck source=../tests/support/harness.sh
. "$(dirname "$0")/../tests/support/harness.sh"
build=${1:-build/default}
runs=${2:-15}
probe=$build/bench/qt_startup_probe

printf '%-20s %8s %8s %8s %12s\n' program "min ms" "median" "max ms" "peak RSS KiB"
for program in "$build/app/tallyfox2" "$build/bench/bare_qt_window" "$build/bench/bare_qt_kana_window"; do
  "$probe" "$program" >/dev/null  # warm the file cache
  results=$(for _ in $(seq "$runs"); do "$probe" "$program"; done)
  if awk '$3 != 0 { bad = 1 } END { exit !bad }' <<<"$results"; then
    echo "$(basename "$program") did not exit with code 0" >&2
    exit 1
  fi
  times=$(cut -d' ' -f1 <<<"$results" | sort -n)
  rss=$(cut -d' ' -f2 <<<"$results" | sort -n)
  middle=$(((runs + 1) / 2))
  printf '%-20s %8s %8s %8s %12s\n' "$(basename "$program")" "$(head -n1 <<<"$times")" \
    "$(sed -n "${middle}p" <<<"$times")" "$(tail -n1 <<<"$times")" "$(sed -n "${middle}p" <<<"$rss")"
done
