#!/usr/bin/env bash
# Builds the release configuration of the Windows program for one architecture into
# build/release/windows-ARCH: x86 is the file we ship, x64 its twin built the same way, which the
# Wine tests run where the kernel runs no 32-bit code. scripts/release.sh builds x86 with it, and
# the host build builds both with it for the Wine tests, so each is compiled once.
# Usage: scripts/build-windows-release.sh x86|x64
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:?usage: build-windows-release.sh x86|x64}
case "$arch" in x86 | x64) ;; *) echo "unknown architecture: $arch" >&2; exit 2 ;; esac
. scripts/release-env.sh
release_tree "build/release/windows-$arch"
cmake --preset "release-windows-$arch"
cmake --build --preset "release-windows-$arch"
