#!/usr/bin/env bash
# Builds the Linux program's Debian package from a build tree, and its debug symbols as Debian
# does: a -dbgsym package holding /usr/lib/debug/.build-id/XX/YYYY.debug.
# The package holds what `cmake --install` puts in place, the program stripped (with a
# .gnu_debuglink to its symbols), the manual page, and the copyright file and changelog Debian
# asks for. Owners are root, modes normalised, every time set to SOURCE_DATE_EPOCH (default: the
# last commit's time), so the same build tree always gives the same bytes.
# Usage: build_deb.sh BUILD_DIR OUT_DIR VERSION
# Writes OUT_DIR/tallyfox2_VERSION_ARCH.deb and OUT_DIR/tallyfox2-dbgsym_VERSION_ARCH.ddeb.
set -euo pipefail
build=$(cd "${1:?usage: build_deb.sh BUILD_DIR OUT_DIR VERSION}" && pwd)
out=${2:?usage: build_deb.sh BUILD_DIR OUT_DIR VERSION}
version=${3:?usage: build_deb.sh BUILD_DIR OUT_DIR VERSION}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
export LC_ALL=C.UTF-8 TZ=UTC
umask 022

name=tallyfox2
arch=$(dpkg --print-architecture)
maintainer="brindlewren <tallyfox2@brindlewren.invalid>"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work="$out/deb-work"
root="$work/$name"
dbg="$work/$name-dbgsym"
rm -rf "$work"
mkdir -p "$root/DEBIAN" "$dbg/DEBIAN"

DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log"

# Debian's practice (dh_strip): the symbols go to a file named by the build id, compressed;
# the program keeps its build id and a debug link to that file.
program="$root/usr/bin/$name"
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
[ -n "$build_id" ] || { echo "no build id in $program" >&2; exit 1; }
debug_file="$dbg/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
mkdir -p "$(dirname "$debug_file")"
objcopy --only-keep-debug --compress-debug-sections "$program" "$debug_file"
strip --remove-section=.comment --remove-section=.note "$program"
objcopy --add-gnu-debuglink="$debug_file" "$program"

doc="$root/usr/share/doc/$name"
mkdir -p "$doc" "$root/usr/share/man/man1"
cp "$here/debian/copyright" "$doc/copyright"
gzip -9n <"$here/debian/changelog" >"$doc/changelog.gz"
gzip -9n <"$here/$name.1" >"$root/usr/share/man/man1/$name.1.gz"
mkdir -p "$dbg/usr/share/doc"
ln -s "$name" "$dbg/usr/share/doc/$name-dbgsym"

# Same modes and times whatever the umask and clock of the build.
for tree in "$root" "$dbg"; do
  find "$tree" -type d -exec chmod 0755 {} +
  find "$tree" -type f -exec chmod 0644 {} +
done
chmod 0755 "$program"

# The libraries the program links, as dpkg-shlibdeps names their packages; it reads the
# package list from a debian/control of its own.
mkdir -p "$work/shlibdeps/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" >"$work/shlibdeps/debian/control"
shlibs=$(cd "$work/shlibdeps" && dpkg-shlibdeps -O "$program" 2>"$work/shlibdeps.log" |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { cat "$work/shlibdeps.log" >&2; exit 1; }

installed_size() { du -sk --apparent-size --exclude=DEBIAN "$1" | cut -f1; }

cat >"$root/DEBIAN/control" <<EOF
Package: $name
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(installed_size "$root")
Depends: $shlibs, fonts-noto-cjk
Recommends: qt6-wayland
Section: education
Priority: optional
Homepage: https://github.com/brindlewren/tallyfox2
Description: mental arithmetic drill for young children (ぽぷらん２)
 Popuran 2 is practice in doing sums in one's head. It puts up a sum such as
 7 + 5 =, fills in the result next to it a moment later, and goes on to
 another; the child tries to have the result first.
 .
 There are six problem sets: addition, subtraction, the times tables and the
 times tables in reverse, each in order or shuffled. A timer moves on every
 one to five seconds, or the child moves on one press at a time. Every text
 in the window is Japanese. Nothing is typed in and nothing is marked; the
 program writes no files and opens no network connection.
EOF

cat >"$dbg/DEBIAN/control" <<EOF
Package: $name-dbgsym
Source: $name
Version: $version
Auto-Built-Package: debug-symbols
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(installed_size "$dbg")
Depends: $name (= $version)
Section: debug
Priority: optional
Description: debug symbols for $name
Build-Ids: $build_id
EOF

for tree in "$root" "$dbg"; do
  (cd "$tree" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | sort -z |
    xargs -0 -r md5sum >DEBIAN/md5sums)
  chmod 0644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
  find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
done

deb="$out/${name}_${version}_${arch}.deb"
ddeb="$out/${name}-dbgsym_${version}_${arch}.ddeb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
dpkg-deb --root-owner-group -Zxz --build "$dbg" "$ddeb" >/dev/null
echo "$deb"
echo "$ddeb"
