#!/usr/bin/env bash
# Runs one browser's tests of the browser program: the test files and their locked npm
# packages (npm ci, no browser download) in a folder of the build, then node's test runner.
# Skips (77) where the browser, node or the built page is missing.
set -eu
test_file=${1:?usage: run_browser_tests.sh TEST_FILE.mjs WORK_DIR SITE_DIR}
work=${2:?}
site=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
command -v node >/dev/null || { echo "SKIP: node is not installed"; exit 77; }
command -v npm >/dev/null || { echo "SKIP: npm is not installed (Debian's npm package)"; exit 77; }
case $test_file in
  chromium*) [ -x /usr/bin/chromium ] || { echo "SKIP: Debian's chromium is not installed"; exit 77; } ;;
esac
[ -f "$site/index.html" ] || { echo "SKIP: the browser program is not built in $site"; exit 77; }
mkdir -p "$work"
cp "$here"/*.mjs "$here"/package.json "$here"/package-lock.json "$work"/
cd "$work"
if ! cmp -s package-lock.json node_modules/.package-lock.json 2>/dev/null; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2
fi
TALLYFOX_WEB_SITE=$site exec node --test --test-concurrency=1 "$test_file"
