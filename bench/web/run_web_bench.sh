#!/usr/bin/env bash
# Runs the browser program's benchmark (web_bench.mjs) in Debian's Chromium and prints its
# figures as JSON, with the machine's load before and after.
# usage: run_web_bench.sh [BUILD_DIR]   (the default build, whose program map it reads)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/default}
site=$root/build/web/web
[ -f "$site/index.html" ] || { echo "build the page first: cmake --preset web && cmake --build --preset web"; exit 2; }
work=$build/bench/web-node
mkdir -p "$work"
cp "$root"/tests/web/*.mjs "$root"/tests/web/package.json "$root"/tests/web/package-lock.json \
  "$here"/web_bench.mjs "$work"/
cd "$work"
if ! cmp -s package-lock.json node_modules/.package-lock.json 2>/dev/null; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2
fi
TALLYFOX_PROGRAM_MAP=${TALLYFOX_PROGRAM_MAP:-$build/program_map.json} node web_bench.mjs "$site"
