#!/usr/bin/env bash
# Installs the build tree into a staging folder (`cmake --install`) and checks what it holds: the
# program, its desktop entry, its AppStream metainfo and its icons at every hicolor size. Then
# builds the .deb with the release's recipe (packaging/build_deb.sh) and checks that it holds the
# same files and Debian's documents, a stripped program whose symbols are in the -dbgsym package,
# the packages it depends on and recommends, and that lintian finds nothing in either package.
# Usage: deb_package_test.sh BUILD_DIR OUT_DIR VERSION
set -u
build=${1:?build dir}
out=${2:?output dir}
version=${3:?version}
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

id=com.brindlewren.tallyfox2
icon_sizes=(16 22 24 32 48 64 128 256)
expected=(usr/bin/tallyfox2 "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
          usr/share/icons/hicolor/scalable/apps/tallyfox2.svg)
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/tallyfox2.png")
done

stage="$out/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$out/install.log" 2>&1 ||
  { cat "$out/install.log"; fail "cmake --install failed"; }
(cd "$stage" && find . -type f | sed 's|^\./||' | sort) >"$out/installed.txt"
printf '%s\n' "${expected[@]}" | sort >"$out/expected.txt"
diff -u "$out/expected.txt" "$out/installed.txt" || fail "cmake --install put other files in place"
[ -x "$stage/usr/bin/tallyfox2" ] || fail "the program is not executable"

desktop="$stage/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "invalid desktop entry"
grep -qx 'Name=ぽぷらん２' "$desktop" || fail "desktop entry name"
grep -qx 'Categories=Education;Math;' "$desktop" || fail "categories"
# Without its own name as the window's class, an X11 desktop could not tie the window to it.
grep -qx 'StartupWMClass=tallyfox2' "$desktop" || fail "StartupWMClass"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in "${icon_sizes[@]}"; do
  png="$stage/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size} px icon named $icon"
  [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] ||
    fail "the ${size} px icon is $(identify -format '%m %wx%h' "$png")"
done

# The metainfo on its own, then the installed tree: its launchable names the desktop entry.
metainfo="$stage/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$out/appstream.log" 2>&1 ||
  { cat "$out/appstream.log"; fail "the metainfo does not validate"; }
grep -qE '^ *[EWIP]: ' "$out/appstream.log" && { cat "$out/appstream.log"; fail "the metainfo has remarks"; }
appstreamcli validate-tree --no-net --pedantic "$stage" >"$out/appstream-tree.log" 2>&1 ||
  { cat "$out/appstream-tree.log"; fail "the installed tree does not validate"; }
grep -qx "  <id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
"$source_dir/packaging/build_deb.sh" "$build" "$out/package" "$version" >"$out/build_deb.log" 2>&1 ||
  { cat "$out/build_deb.log"; fail "packaging/build_deb.sh failed"; }
deb=$(ls "$out"/package/tallyfox2_*.deb 2>/dev/null | head -n1)
ddeb=$(ls "$out"/package/tallyfox2-dbgsym_*.ddeb 2>/dev/null | head -n1)
[ -n "$deb" ] && [ -n "$ddeb" ] || { cat "$out/build_deb.log"; fail "no .deb and .ddeb were built"; }
echo "built $deb and $ddeb"

# What the package adds to the installed tree: the documents Debian asks for and the manual page.
printf '%s\n' usr/share/doc/tallyfox2/copyright usr/share/doc/tallyfox2/changelog.gz \
  usr/share/man/man1/tallyfox2.1.gz | sort - "$out/expected.txt" >"$out/expected-deb.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$out/packaged.txt"
diff -u "$out/expected-deb.txt" "$out/packaged.txt" || fail "the package holds other files"
[ "$(dpkg-deb -f "$deb" Package)" = tallyfox2 ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section"
dpkg-deb -f "$deb" Description | sed -n '2p' | grep -q . || fail "no extended description"
# Root owns every entry, and every time is the same clamped stamp.
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' ||
  fail "entries not owned by root/root"
[ "$(dpkg-deb --fsys-tarfile "$deb" | tar -t -v --full-time | awk '{ print $4, $5 }' | sort -u | wc -l)" = 1 ] ||
  fail "the package's entries carry more than one time"

# The program in the package is stripped and links to its symbols in the -dbgsym package, under
# its build id, as Debian's own debug packages do.
mkdir -p "$out/unpacked" "$out/unpacked-dbgsym"
dpkg-deb -x "$deb" "$out/unpacked" && dpkg-deb -x "$ddeb" "$out/unpacked-dbgsym" || fail "cannot unpack"
program="$out/unpacked/usr/bin/tallyfox2"
readelf -S "$program" | grep -q '\.debug_info' && fail "the packaged program carries its debug information"
readelf -S "$program" | grep -q '\.gnu_debuglink' || fail "the packaged program has no debug link"
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
symbols="$out/unpacked-dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
[ -f "$symbols" ] || fail "the -dbgsym package has no symbols for build id $build_id"
readelf -S "$symbols" 2>/dev/null | grep -q '\.debug_info' || fail "$symbols holds no debug information"
[ "$(dpkg-deb -f "$ddeb" Package)" = tallyfox2-dbgsym ] || fail "the symbols' package name"
[ "$(dpkg-deb -f "$ddeb" Depends)" = "tallyfox2 (= $version)" ] || fail "the symbols' Depends"
[ "$(dpkg-deb -f "$ddeb" Build-Ids)" = "$build_id" ] || fail "the symbols' Build-Ids"

# Debian's checker, errors and warnings both (lintian goes by the name, so the .ddeb as .deb).
cp "$ddeb" "$out/package/dbgsym-for-lintian.deb"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" "$out/package/dbgsym-for-lintian.deb" \
  >"$out/lintian.log" 2>"$out/lintian.stderr" ||
  { cat "$out/lintian.log" "$out/lintian.stderr"; fail "lintian finds fault with the packages"; }
grep -E '^[EW]: ' "$out/lintian.log" && fail "lintian has errors or warnings"

# The metainfo's newest release is the package's version, and its screenshot is the repository's
# own at that release's tag, with its real size.
[ "$(grep -m1 -o '<release version="[^"]*"' "$metainfo")" = "<release version=\"$version\"" ] ||
  fail "the metainfo's newest release is not $version"
url="https://raw.githubusercontent.com/brindlewren/tallyfox2/v$version/"
shot=$(sed -n "s|.*<image type=\"source\" width=\"\([0-9]*\)\" height=\"\([0-9]*\)\">$url\(.*\)</image>|\3 \1x\2|p" "$metainfo")
[ -n "$shot" ] || fail "no screenshot under $url in the metainfo"
[ -f "$source_dir/${shot% *}" ] || fail "the screenshot ${shot% *} is not in the repository"
[ "$(identify -format '%wx%h' "$source_dir/${shot% *}")" = "${shot#* }" ] ||
  fail "the screenshot's size is not ${shot#* }"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-noto-cjk; do
  grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep"
done
# A Wayland-only session needs Qt's Wayland plugin; with XWayland the program runs without it.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -q "\bqt6-wayland\b" <<<"$recommends" || fail "Recommends lacks qt6-wayland"
grep -q "\bqt6-wayland\b" <<<"$depends" && fail "qt6-wayland is a hard dependency"
echo "PASS: $deb holds the program, desktop entry, metainfo and icons, with its dependencies"
