#!/usr/bin/env bash
# Run by installed_package_test.sh as mmdebstrap's customize hook, on the new root ROOT:
# install the .deb with apt, check the desktop entry, start and close the installed program on
# the display DISPLAY_NAME, purge the package and compare the root's files with those before.
# Usage: installed_package_checks.sh ROOT DEB CLOSE_HELPER OUT_DIR DISPLAY_NAME
set -uo pipefail
root=${1:?root}
deb=${2:?deb}
close_helper=${3:?close helper}
out=${4:?output directory}
export DISPLAY=${5:?display}
fail() { echo "FAIL: $*"; exit 1; }
check() { echo "CHECK: $*"; }

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive HOME=/root "$@"
}
# The root's files and links, less what apt and dpkg keep for themselves (lists, caches, logs,
# their own state) and the mounted and temporary trees.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
    -o -path ./run -o -path ./var/cache -o -path ./var/log -o -path ./var/lib/apt \
    -o -path ./var/lib/dpkg \) -prune -o -print | LC_ALL=C sort) >"$1"
}

snapshot "$out/before.txt"
cp "$deb" "$root/tmp/"
in_root apt-get install -y "/tmp/$(basename "$deb")" >"$out/install.log" 2>&1 ||
  { tail -n 30 "$out/install.log"; fail "apt-get install failed"; }
check "apt-get install ./$(basename "$deb") pulled in $(grep -c '^Setting up' "$out/install.log") packages"
in_root dpkg-query -W -f='${Status}\n' tallyfox2 | grep -qx 'install ok installed' ||
  fail "tallyfox2 is not installed"
in_root dpkg -L tallyfox2 >"$out/package-files.txt"

desktop=usr/share/applications/com.brindlewren.tallyfox2.desktop
[ -f "$root/$desktop" ] || fail "no desktop entry at /$desktop"
desktop-file-validate "$root/$desktop" || fail "the installed desktop entry does not validate"
exec_name=$(sed -n 's/^Exec=//p' "$root/$desktop")
icon=$(sed -n 's/^Icon=//p' "$root/$desktop")
program=$(in_root sh -c "command -v '$exec_name'") || fail "Exec=$exec_name is not on the PATH"
[ "$program" = /usr/bin/tallyfox2 ] || fail "Exec=$exec_name is $program"
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48 px icon $icon"
check "the desktop entry is valid, runs $program and shows the icon $icon"

in_root mkdir -p -m 700 /tmp/runtime
in_root env DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/tmp/runtime tallyfox2 >"$out/program.log" 2>&1 &
app=$!
window=""
for _ in $(seq 600); do  # 60 s, the suite's limit for a window to show
  window=$(xdotool search --onlyvisible --name 'ぽぷらん２' 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { kill "$app" 2>/dev/null; cat "$out/program.log"; fail "no window appeared"; }
check "the installed program shows its window ($(xdotool getwindowname "$window"))"
sleep 0.5  # let the first paint land
"$close_helper" "$window" || fail "could not ask the window to close"
status=""
for _ in $(seq 600); do  # 60 s for the program to end
  kill -0 "$app" 2>/dev/null || { wait "$app"; status=$?; break; }
  sleep 0.1
done
[ -n "$status" ] || { kill "$app"; fail "the program did not end after its window was closed"; }
[ "$status" = 0 ] || { cat "$out/program.log"; fail "the program exited with $status"; }
check "closed as a window manager closes it, the program exited with 0"

in_root apt-get purge -y tallyfox2 >"$out/purge.log" 2>&1 || fail "apt-get purge failed"
in_root apt-get autoremove --purge -y >>"$out/purge.log" 2>&1 || fail "apt-get autoremove failed"
in_root dpkg-query -W tallyfox2 >/dev/null 2>&1 &&
  in_root dpkg-query -W -f='${Status}\n' tallyfox2 | grep -qv 'not-installed' &&
  fail "tallyfox2 is still known to dpkg"
while read -r path; do
  [ -d "$root$path" ] && continue
  [ -e "$root$path" ] || [ -L "$root$path" ] && fail "$path is left after the purge"
done <"$out/package-files.txt"
snapshot "$out/after.txt"
diff -u "$out/before.txt" "$out/after.txt" >"$out/left.diff" ||
  { cat "$out/left.diff"; fail "the root is not as it was before the install"; }
echo "PASS: apt installed, started, closed and purged tallyfox2 without a trace"
