#!/usr/bin/env bash
# Runs webkit.test.mjs: WebKitWebDriver and its MiniBrowser under the harness's private X display
# and session bus. Skips (77) where WebKitWebDriver is not installed.
harness_script_args=("$@")
harness_options=(--screen 1024x768x24 --bus)
command -v WebKitWebDriver >/dev/null || { echo "SKIP: WebKitWebDriver is not installed (webkit2gtk-driver)"; exit 77; }
. "$(dirname "$0")/../support/harness.sh"
set -u
work=${1:?usage: run_webkit_tests.sh WORK_DIR SITE_DIR}
site=${2:?}
mkdir -p "$work"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
WebKitWebDriver --host=127.0.0.1 --port="$port" >"$work/webdriver.log" 2>&1 &
driver=$!
trap 'kill "$driver" 2>/dev/null' EXIT
for _ in $(seq 600); do
  curl -s "http://127.0.0.1:$port/status" >/dev/null 2>&1 && break
  sleep 0.1
done
TALLYFOX_WEBDRIVER=http://127.0.0.1:$port "$(dirname "$0")/run_browser_tests.sh" webkit.test.mjs "$work" "$site"
