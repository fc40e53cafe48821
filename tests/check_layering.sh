#!/usr/bin/env bash
# The layers, checked in both directions; fails listing every offence.
# - Down: the drill (engine/), the form unit (ui/) and the platform's models and test doubles
#   include no toolkit and no backend; only platform/qt, platform/win32 and platform/web may.
# - Up: platform/ (backends included) includes nothing of engine/, ui/ or app/, and names
#   nothing of this program: its caption, resources, form, unit, controls or file names belong
#   to ui/ and app/, which hand the platform what it needs.
set -u
root=${1:?usage: check_layering.sh SOURCE_DIR}
cd "$root" || exit 2
status=0

report() {  # title, hits
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2"
    status=1
  fi
}

toolkit_free=$(ls engine/*.h engine/*.cpp platform/*.h platform/*.cpp platform/testing/*.h \
  platform/testing/*.cpp ui/*.h ui/*.cpp 2>/dev/null)
platform_all=$(find platform -name '*.h' -o -name '*.cpp' -o -name '*.js' -o -name 'CMakeLists.txt' | sort)
[ -n "$toolkit_free" ] && [ -n "$platform_all" ] || { echo "no sources found under $root"; exit 2; }

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
report "toolkit includes outside the backends" "$(grep -nE \
  "${include}(Q[A-Za-z]*|Qt[A-Za-z]*/|windows\.h|winuser\.h|commctrl\.h|wingdi\.h|uxtheme\.h|mmsystem\.h|shellscalingapi\.h|emscripten[./])" \
  $toolkit_free)"
report "backend includes outside the backends" "$(grep -nE "${include}platform/(qt|win32|web)/" \
  $toolkit_free)"
report "platform/ includes the program's own code" "$(grep -nE "${include}(engine|ui|app)/" \
  $platform_all)"
# Caption, resource names, the form and its unit, the controls, the program's files and window
# class. (Words as the program spells them; tallyfox_* build targets are the project's.)
report "platform/ names the program" "$(grep -nE \
  'ぽぷらん|TFORM1|MAINICON|T?Form1|Unit1|tallyfox2|TallyfoxForm|(RadioButton|CheckBox|ListBox|Button|Label|Timer)[0-9]' \
  $platform_all)"

if [ "$status" -eq 0 ]; then
  echo "layers hold: $(echo "$toolkit_free" | wc -l) toolkit-free files," \
    "$(echo "$platform_all" | wc -l) platform files naming nothing of the program"
fi
exit "$status"
