#!/usr/bin/env bash
# Cross-builds the Windows program with both presets, and for each the probe (with its hook
# DLL) that the Wine tests read it back with: PROBE_BUILD_DIR/x86 and PROBE_BUILD_DIR/x64.
# Usage: build_programs.sh SOURCE_DIR PROBE_BUILD_DIR
set -euo pipefail
src=${1:?usage: build_programs.sh SOURCE_DIR PROBE_BUILD_DIR}
probe_build=${2:?usage: build_programs.sh SOURCE_DIR PROBE_BUILD_DIR}
cd "$src"
for preset in windows-x86 windows-x64; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j2
done
for arch in x86:i686 x64:x86_64; do
  cmake -S tests/windows/probe -B "$probe_build/${arch%%:*}" -G Ninja \
    --toolchain "$src/cmake/toolchains/mingw-w64-${arch#*:}.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel
  cmake --build "$probe_build/${arch%%:*}"
done
