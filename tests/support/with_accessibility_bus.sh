#!/usr/bin/env bash
# Runs a Qt test where assistive technology is on: an Xvfb display of its own (Qt's X11
# platform) and a private session bus with the accessibility bus, which Qt's AT-SPI bridge needs
# before it reports anything. Ends both after. Exit code: the command's, 77 when a piece is not
# installed.
# Usage: with_accessibility_bus.sh WORK_DIR COMMAND [ARG...]
set -u
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/private_xvfb.sh
. "$here/private_xvfb.sh"
# shellcheck source=SCRIPTDIR/private_session.sh
. "$here/private_session.sh"
work=${1:?work directory}
shift
for tool in Xvfb dbus-daemon /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
mkdir -p "$work"
trap 'stop_private_session; stop_private_xvfb' EXIT
start_private_xvfb "$work/xvfb.log" || { echo "Xvfb did not start"; exit 1; }
start_private_session "$work/session" || { echo "no accessibility bus"; cat "$work/session/session.log"; exit 1; }
export QT_QPA_PLATFORM=xcb
"$@"
