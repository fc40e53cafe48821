# Sourced by the scripts that build release files (scripts/release.sh,
# scripts/build-windows-release.sh): the environment that makes the same commit give the same
# bytes anywhere, and the rule that keeps a reused build tree from mixing two commits' stamps.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
export LC_ALL=C.UTF-8 TZ=UTC
umask 022
# ccache's base_dir hands the compiler relative source paths, which then stay in the debug
# information instead of the mapped ones; a release compiles with the paths as CMake gives them.
unset CCACHE_BASEDIR

# A release tree is reused (its objects are up to date, the rest comes from ccache), unless it
# was built for another commit time: the linker writes SOURCE_DATE_EPOCH into the Windows file,
# and an up-to-date tree would not link it again. Such a tree starts afresh.
release_tree() { # BUILD_DIR
  local stamp="$1/source-date-epoch"
  if [ -d "$1" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    rm -rf "$1"
  fi
  mkdir -p "$1"
  echo "$SOURCE_DATE_EPOCH" >"$stamp"
}
