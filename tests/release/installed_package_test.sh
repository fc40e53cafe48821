#!/usr/bin/env bash
# The .deb as a user meets it: on a clean Debian 12 made for the test from Debian's archive
# (mmdebstrap, a throwaway root under OUT_DIR, so this machine's own packages stay as they are),
# `apt-get install ./tallyfox2_….deb` pulls in what it depends on; the desktop entry is in
# place, valid, and names the installed program and its icon; the installed program starts on a
# private Xvfb and exits with code 0 when its window is closed as a window manager closes it;
# `apt-get purge` then leaves not one file behind that was not there before.
# The package is built from BUILD_DIR with the release's recipe (packaging/build_deb.sh).
# Usage: installed_package_test.sh BUILD_DIR VERSION CLOSE_HELPER OUT_DIR
set -uo pipefail
build=${1:?usage: installed_package_test.sh BUILD_DIR VERSION CLOSE_HELPER OUT_DIR}
version=${2:?version}
close_helper=$(realpath "${3:?close helper}")
out=${4:?output directory}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed (scripts/packages.txt lists it)"
mirror=http://deb.debian.org/debian
curl -fsS -o /dev/null --max-time 20 "$mirror/dists/bookworm/Release" 2>/dev/null ||
  wget -q -O /dev/null --timeout=20 "$mirror/dists/bookworm/Release" 2>/dev/null ||
  skip "Debian's archive ($mirror) cannot be reached from here"
if [ "$(id -u)" != 0 ] && ! unshare --user --map-root-user true 2>/dev/null; then
  skip "neither root nor user namespaces: mmdebstrap cannot make a root here"
fi

# The program's window needs an X server: a private one of the test harness.
harness_script_args=("$@")
harness_options=()
# shellcheck source=../support/harness.sh
. "$here/../support/harness.sh"
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
trap 'rm -rf "$out/root"' EXIT
"$here/../../packaging/build_deb.sh" "$build" "$out/package" "$version" >"$out/build_deb.log" 2>&1 ||
  { cat "$out/build_deb.log"; fail "packaging/build_deb.sh failed"; }
deb=$(ls "$out"/package/tallyfox2_*.deb)

# The checks run as mmdebstrap's last hook, while the new root has /dev, /proc and /sys; the
# root shares this machine's network namespace, so the program reaches Xvfb's abstract socket.
start=$SECONDS
mmdebstrap --mode=auto --variant=apt --format=directory \
  --customize-hook="\"$here/installed_package_checks.sh\" \"\$1\" \"$deb\" \"$close_helper\" \"$out\" \"$DISPLAY\"" \
  bookworm "$out/root" \
  "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
  "deb http://deb.debian.org/debian-security bookworm-security main" >"$out/mmdebstrap.log" 2>&1
status=$?
grep -E '^(PASS|FAIL|CHECK|note)' "$out/mmdebstrap.log"
[ "$status" = 0 ] || { tail -n 40 "$out/mmdebstrap.log"; fail "mmdebstrap or a check failed (log: $out/mmdebstrap.log)"; }
grep -q '^PASS' "$out/mmdebstrap.log" || fail "the checks did not run (log: $out/mmdebstrap.log)"
echo "PASS: installed, started, closed with 0 and purged without a trace on a fresh Debian 12" \
  "($((SECONDS - start)) s with the root's creation)"
