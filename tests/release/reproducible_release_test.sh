#!/usr/bin/env bash
# Checks that the release is reproducible: the release this checkout built (build/release/out,
# the test release_build) and a second one, built from a fresh clone of the committed HEAD at
# another, longer path and without ccache so that it compiles everything itself, hold the same
# files byte for byte. A stamp of the build time or a build path left in any file makes them
# differ; diffoscope then shows where. Where the working tree has uncommitted changes, the
# checkout's release is not the commit's, so a first clone is built in its place.
# Usage: reproducible_release_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
src=${1:?usage: reproducible_release_test.sh SOURCE_DIR WORK_DIR}
work=${2:?usage: reproducible_release_test.sh SOURCE_DIR WORK_DIR}
fail() { echo "FAIL: $*"; exit 1; }

commit=$(git -C "$src" rev-parse HEAD 2>/dev/null) ||
  { echo "SKIP: $src is not a git checkout, so there is no commit to release"; exit 77; }
dirty=$(git -C "$src" status --porcelain --untracked-files=no)

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
first="$work/first/tallyfox2"
second="$work/second/a/longer/path/tallyfox2-again"

build() { # CLONE_DIR LOG [ENV...]
  local dir=$1 log=$2
  shift 2
  git clone --quiet --no-checkout "$src" "$dir" && git -C "$dir" checkout --quiet --detach "$commit" ||
    fail "cannot clone $src at $commit"
  local start=$SECONDS
  (cd "$dir" && env "$@" TALLYFOX_SKIP_DEPS=1 scripts/release.sh) >"$log" 2>&1 ||
    { tail -n 60 "$log"; fail "the release build in $dir failed (log: $log)"; }
  echo "release built in $dir in $((SECONDS - start)) s"
}

if [ -z "$dirty" ]; then
  a="$src/build/release/out"
  [ -f "$a/SHA256SUMS" ] || fail "no release in $a: scripts/release.sh (the test release_build) makes it"
  # Every file of a release carries its commit's time; an older release is not this commit's.
  [ "$(stat -c %Y "$a/SHA256SUMS")" = "$(git -C "$src" log -1 --format=%ct)" ] ||
    fail "the release in $a was built for another commit than $commit"
  echo "the first release: $a, built by this checkout"
else
  echo "note: the working tree has uncommitted changes; this checks the commit $commit"
  build "$first" "$work/first.log"
  a="$first/build/release/out"
fi
build "$second" "$work/second.log" CCACHE_DISABLE=1
b="$second/build/release/out"
(cd "$a" && ls) >"$work/first.list"
(cd "$b" && ls) >"$work/second.list"
diff -u "$work/first.list" "$work/second.list" || fail "the two releases hold different files"
[ "$(wc -l <"$work/first.list")" -ge 6 ] || fail "the release holds only: $(cat "$work/first.list")"

differ=0
while read -r file; do
  if ! cmp -s "$a/$file" "$b/$file"; then
    differ=1
    echo "DIFFERS: $file (diffoscope: $work/diffoscope-$file.txt)"
    diffoscope --text "$work/diffoscope-$file.txt" "$a/$file" "$b/$file" >/dev/null 2>&1
    head -n 80 "$work/diffoscope-$file.txt"
  fi
done <"$work/first.list"
[ "$differ" = 0 ] || fail "two builds of $commit differ"
echo "PASS: two builds of $commit at different paths gave the same bytes:"
(cd "$a" && cat SHA256SUMS)
