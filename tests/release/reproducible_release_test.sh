#!/usr/bin/env bash
# Builds the release twice from the committed HEAD, in two clones at different paths, minutes
# apart, the second without ccache so that it compiles everything itself, and checks that every
# file of the two release folders is the same byte for byte. A stamp of the build time or a
# build path left in any file makes them differ; diffoscope then shows where.
# Usage: reproducible_release_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
src=${1:?usage: reproducible_release_test.sh SOURCE_DIR WORK_DIR}
work=${2:?usage: reproducible_release_test.sh SOURCE_DIR WORK_DIR}
fail() { echo "FAIL: $*"; exit 1; }

commit=$(git -C "$src" rev-parse HEAD 2>/dev/null) ||
  { echo "SKIP: $src is not a git checkout, so there is no commit to release"; exit 77; }
[ -z "$(git -C "$src" status --porcelain --untracked-files=no)" ] ||
  echo "note: the working tree has uncommitted changes; this checks the commit $commit"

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

build "$first" "$work/first.log"
build "$second" "$work/second.log" CCACHE_DISABLE=1

a="$first/build/release/out"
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
