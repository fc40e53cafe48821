#!/usr/bin/env bash
# Builds the browser program with the web preset, as `cmake --preset web` does by hand: the
# setup of the browser tests. Skips (77) where Debian's emscripten is not installed.
set -eu
source_dir=${1:?usage: build_web.sh SOURCE_DIR}
if ! command -v em++ >/dev/null; then
  echo "SKIP: em++ is not installed (Debian's emscripten); the browser program cannot be built"
  exit 77
fi
cd "$source_dir"
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
