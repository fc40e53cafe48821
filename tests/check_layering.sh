#!/usr/bin/env bash
# The drill and the models include no toolkit: only the backends in platform/qt and
# platform/win32 may. Fails listing every offending include.
set -u
root=${1:?usage: check_layering.sh SOURCE_DIR}
cd "$root" || exit 2
files=$(ls engine/*.h engine/*.cpp platform/*.h platform/*.cpp ui/*.h ui/*.cpp 2>/dev/null)
[ -n "$files" ] || { echo "no sources found under $root"; exit 2; }
hits=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]*|Qt[A-Za-z]*/|windows\.h|winuser\.h|commctrl\.h|wingdi\.h|uxtheme\.h|shellscalingapi\.h)' $files)
if [ -n "$hits" ]; then
  echo "toolkit includes outside the backends:"
  echo "$hits"
  exit 1
fi
echo "engine/, platform/ models and ui/ include no toolkit header ($(echo "$files" | wc -l) files)"
