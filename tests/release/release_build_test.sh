#!/usr/bin/env bash
# Builds the release of this checkout with scripts/release.sh (its packages are already installed
# for the tests), skipped with the reason outside a git checkout, where there is no commit time.
# Usage: release_build_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: release_build_test.sh SOURCE_DIR}
git -C "$src" rev-parse HEAD >/dev/null 2>&1 ||
  { echo "SKIP: $src is not a git checkout, so there is no commit to release"; exit 77; }
TALLYFOX_SKIP_DEPS=1 exec "$src/scripts/release.sh"
