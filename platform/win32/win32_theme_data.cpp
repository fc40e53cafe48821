/*
 * Measures and paints parts of the running visual style through uxtheme.dll functions looked up at
 * run time. A function-local static loads the DLL and finds its four functions once, when the
 * first ThemeData is built, and later objects share them. The constructor opens a theme only if
 * all four were found, so a non-null theme_ tells the other methods that they can call through the
 * pointers without checking them.
 */
#include "platform/win32/win32_theme_data.h"

#include <uxtheme.h>

#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

namespace {

struct UxTheme {
  SystemLibrary library{L"uxtheme.dll"};
  // Members are initialised in the order they are declared, so library must stay first: each
  // lookup reads it.
  decltype(&OpenThemeData) open = library.Function<decltype(&OpenThemeData)>("OpenThemeData");
  decltype(&CloseThemeData) close = library.Function<decltype(&CloseThemeData)>("CloseThemeData");
  decltype(&GetThemePartSize) part_size =
      library.Function<decltype(&GetThemePartSize)>("GetThemePartSize");
  decltype(&DrawThemeBackground) draw_background =
      library.Function<decltype(&DrawThemeBackground)>("DrawThemeBackground");

  bool Complete() const { return open && close && part_size && draw_background; }
};

const UxTheme& Functions() {
  static const UxTheme functions;
  return functions;
}

}  // namespace

ThemeData::ThemeData(HWND hwnd, const wchar_t* class_list) {
  if (Functions().Complete()) theme_ = Functions().open(hwnd, class_list);
}

ThemeData::~ThemeData() {
  if (theme_) Functions().close(static_cast<HTHEME>(theme_));
}

void ThemeData::PartSize(HDC dc, int part, int state, SIZE& size) const {
  // The call fills a local, so a failed one cannot leave a partial value in the caller's size.
  SIZE themed{};
  if (theme_ && SUCCEEDED(Functions().part_size(static_cast<HTHEME>(theme_), dc, part, state,
                                                nullptr, TS_DRAW, &themed))) {
    size = themed;
  }
}

void ThemeData::DrawBackground(HDC dc, int part, int state, const RECT& box) const {
  if (theme_)
    Functions().draw_background(static_cast<HTHEME>(theme_), dc, part, state, &box, nullptr);
}

}  // namespace platform::win32
