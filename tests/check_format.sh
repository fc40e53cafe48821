#!/usr/bin/env bash
# Every C++ source the project tracks is formatted with the repository's .clang-format.
set -u
root=${1:?usage: check_format.sh SOURCE_DIR}
cd "$root" || exit 2
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null)
if ((${#files[@]} == 0)); then
  echo "no tracked C++ sources found under $root"
  exit 2
fi
clang-format --dry-run -Werror "${files[@]}"
status=$?
((status == 0)) && echo "${#files[@]} files formatted"
exit $status
