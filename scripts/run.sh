#!/usr/bin/env bash
# Builds the program and starts it. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target tallyfox2
exec build/default/app/tallyfox2
