#!/usr/bin/env bash
# The layering check must be able to fail: a clean small tree passes, and each kind of offence,
# planted alone, is reported.
set -u
checker=${1:?usage: check_layering_test.sh CHECK_LAYERING_SH}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant() {  # file, line: a fresh clean tree with one line added to one file
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{engine,ui,platform/testing,platform/qt,platform/win32,platform/web}
  for f in engine/drill.cpp ui/unit.cpp platform/model.h platform/testing/fake.h \
    platform/qt/qt_view.cpp platform/win32/win32_view.cpp platform/web/web_view.cpp; do
    printf '#include "platform/model.h"\n' >"$work/tree/$f"
  done
  printf '#include <QWidget>\n' >>"$work/tree/platform/qt/qt_view.cpp"
  printf '#include <windows.h>\n' >>"$work/tree/platform/win32/win32_view.cpp"
  printf '#include <emscripten/val.h>\n' >>"$work/tree/platform/web/web_view.cpp"
  printf 'add_library(tallyfox_platform model.cpp)\n' >"$work/tree/platform/CMakeLists.txt"
  [ -n "$1" ] && printf '%s\n' "$2" >>"$work/tree/$1"
}

failures=0
plant "" ""
if ! "$checker" "$work/tree" >/dev/null; then
  echo "FAIL: a clean tree was refused"
  "$checker" "$work/tree"
  failures=1
fi
while IFS='|' read -r file line; do
  plant "$file" "$line"
  if "$checker" "$work/tree" >/dev/null; then
    echo "NOT REPORTED: $line in $file"
    failures=$((failures + 1))
  else
    echo "reported: $line in $file"
  fi
done <<'CASES'
engine/drill.cpp|#include <QTimer>
ui/unit.cpp|#include <windows.h>
platform/model.h|#include <QtCore/QObject>
platform/testing/fake.h|#include <commctrl.h>
ui/unit.cpp|#include "platform/qt/qt_view.h"
platform/model.h|#include "engine/drill_state.h"
platform/qt/qt_view.cpp|#include "ui/unit1.h"
platform/win32/win32_view.cpp|#include "app/program_identity.h"
platform/qt/qt_view.cpp|  box.setWindowTitle("ぽぷらん２");
platform/win32/win32_view.cpp|  LoadIconW(instance, L"MAINICON");
platform/CMakeLists.txt|set_source_files_properties(form1.json PROPERTIES QT_RESOURCE_ALIAS TFORM1)
platform/model.h|// The text of Label6
platform/model.h|class TForm1;
engine/drill.cpp|#include <emscripten/html5.h>
platform/model.h|#include <emscripten.h>
ui/unit.cpp|#include "platform/web/web_backend.h"
platform/web/web_view.cpp|#include "app/web/web_style_data.h"
platform/web/web_view.cpp|  element.set("id", val("RadioButton1"));
platform/web/start.js|document.title = 'ぽぷらん２';
CASES
exit $((failures > 0))
