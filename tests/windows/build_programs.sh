#!/usr/bin/env bash
# Cross-builds the Windows program with both presets, and the probe that the Wine tests use.
# Usage: build_programs.sh SOURCE_DIR PROBE_BUILD_DIR
set -euo pipefail
src=${1:?usage: build_programs.sh SOURCE_DIR PROBE_BUILD_DIR}
probe_build=${2:?usage: build_programs.sh SOURCE_DIR PROBE_BUILD_DIR}
cd "$src"
for preset in windows-x86 windows-x64; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j2
done
cmake -S tests/windows/probe -B "$probe_build" -G Ninja \
  --toolchain "$src/cmake/toolchains/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel
cmake --build "$probe_build"
