#!/usr/bin/env bash
# Builds the .deb from the build tree and checks what it holds: the program, its desktop entry
# and icon, and the packages it depends on. Also checks `cmake --install` into a staging folder.
# Usage: deb_package_test.sh BUILD_DIR OUT_DIR
set -u
build=${1:?build dir}
out=${2:?output dir}
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$out/stage" cmake --install "$build" --prefix /usr >"$out/install.log" 2>&1 || fail "cmake --install failed"
for f in usr/bin/tallyfox2 usr/share/applications/tallyfox2.desktop \
         usr/share/icons/hicolor/scalable/apps/tallyfox2.svg \
         usr/share/icons/hicolor/128x128/apps/tallyfox2.png; do
  [ -f "$out/stage/$f" ] || fail "cmake --install did not put $f in place"
done
[ -x "$out/stage/usr/bin/tallyfox2" ] || fail "the program is not executable"
desktop-file-validate "$out/stage/usr/share/applications/tallyfox2.desktop" || fail "invalid desktop entry"
grep -qx 'Name=ぽぷらん２' "$out/stage/usr/share/applications/tallyfox2.desktop" || fail "desktop entry name"
grep -qx 'Categories=Education;Math;' "$out/stage/usr/share/applications/tallyfox2.desktop" || fail "categories"

(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/cpack/tallyfox2_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$out/cpack.log"; fail "no .deb was built"; }
echo "built $deb"

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/tallyfox2 ./usr/share/applications/tallyfox2.desktop \
         ./usr/share/icons/hicolor/scalable/apps/tallyfox2.svg \
         ./usr/share/icons/hicolor/128x128/apps/tallyfox2.png; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
[ "$(dpkg-deb -f "$deb" Package)" = tallyfox2 ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 2.0.0 ] || fail "version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-noto-cjk; do
  grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep"
done
echo "PASS: $deb holds the program, desktop entry and icon, with its dependencies"
