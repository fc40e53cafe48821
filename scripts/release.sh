#!/usr/bin/env bash
# Builds the files we hand out into one folder (default build/release/out):
#   tallyfox2.exe                        the 32-bit Windows program
#   tallyfox2.exe.debug                  its symbols (the program links to them by name)
#   NOTICES.txt                          the notices of what the Windows program holds
#   tallyfox2_VERSION_ARCH.deb           the Linux program (its notices: /usr/share/doc/tallyfox2/copyright)
#   tallyfox2-dbgsym_VERSION_ARCH.ddeb   its symbols, Debian's way
#   tallyfox2-web-VERSION.zip            the browser program: the folder a static web host serves,
#                                        with its notices (NOTICES.txt, notices/, fonts/LICENSE-*)
#   SHA256SUMS                           the checksums of all of the above
# Every stamp comes from the last commit's time (SOURCE_DATE_EPOCH) and no build path stays in
# the files, so the same commit gives the same bytes anywhere. The build trees under
# build/release are reused when they were built for the same commit time (scripts/release-env.sh);
# tests/release/reproducible_release_test.sh compares the result with a build from scratch.
# Before it finishes, the files pass the checks the program file and the package must pass
# (check_program_file.py, lintian), and the notices cover every library the link took code from
# (check_notices.py).
# Usage: scripts/release.sh [OUT_DIR]
# TALLYFOX_SKIP_DEPS=1 skips the package installation (the reproducibility test sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/release/out}
[ -n "${TALLYFOX_SKIP_DEPS:-}" ] || scripts/install-deps.sh

. scripts/release-env.sh

rm -rf "$out"
release_tree build/release/linux
cmake --preset release-linux
cmake --build --preset release-linux --target tallyfox2 deb
scripts/build-windows-release.sh x86
release_tree build/release/web
cmake --preset release-web
cmake --build --preset release-web

mkdir -p "$out"
windows=build/release/windows-x86/app/windows
cp build/release/linux/deb/*.deb build/release/linux/deb/*.ddeb "$windows/tallyfox2.exe" \
  "$windows/tallyfox2.exe.debug" "$out/"
# For Windows' Notepad, which shows older systems' files best with CR LF and a byte order mark.
{ printf '\357\273\277' && sed 's/$/\r/' packaging/windows/NOTICES.txt; } >"$out/NOTICES.txt"
version=$(sed -n 's/^project(tallyfox2 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
/usr/bin/python3 packaging/web/make_web_zip.py build/release/web/web packaging/web/NOTICES.txt \
  "$out/tallyfox2-web-$version.zip"
touch -d "@$SOURCE_DATE_EPOCH" "$out"/*

/usr/bin/python3 tests/windows/check_program_file.py "$out/tallyfox2.exe" ui/layout/form1.json \
  ui/layout/form1_windows.json app/windows/tallyfox2.ico
/usr/bin/python3 tests/windows/check_link_map.py "$windows/tallyfox2.map"
/usr/bin/python3 packaging/windows/check_notices.py "$windows/tallyfox2.map" packaging/windows/NOTICES.txt
# The debug-symbol package is a .deb under another name; lintian goes by the name.
cp "$out"/*.ddeb build/release/linux/deb/dbgsym-for-lintian.deb
lintian --fail-on error,warning --tag-display-limit 0 "$out"/*.deb \
  build/release/linux/deb/dbgsym-for-lintian.deb

(cd "$out" && sha256sum -- * >SHA256SUMS && touch -d "@$SOURCE_DATE_EPOCH" SHA256SUMS)
echo "The release is in $out:"
(cd "$out" && ls -l --time-style=+ && cat SHA256SUMS)
