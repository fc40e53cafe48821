// How a control's text settings become CSS: the style's faces and size with the control's own
// size, weight, slant and colour over them (text_color.h decides the colour), and the width a
// text takes in that font, measured by a canvas once the page's fonts have loaded.
#pragma once

#include <emscripten/val.h>

#include <string>

#include "platform/desktop_style.h"
#include "platform/text.h"
#include "platform/text_color.h"
#include "platform/text_settings.h"

namespace platform::web {

// A JavaScript string of the text.
emscripten::val ToJs(const UnicodeString& text);

// The CSS `font-family` value of the style's faces, each quoted.
std::string CssFamilies(const DesktopStyle& style);
// The CSS `font` shorthand for a control's text: "bold 14px 'Face'".
std::string CssFont(const DesktopStyle& style, const TTextSettings& settings);
// The colour the rule gives, or the system colour keyword for `background` where it gives none.
std::string CssTextColor(const DesktopStyle& style, const TTextSettings& settings,
                         TextBackground background, bool high_contrast);
// "rgba(r, g, b, a)" of an ARGB value.
std::string CssArgb(std::uint32_t argb);

// Measures one-line texts as the page draws them.
class TextMeasurer {
 public:
  TextMeasurer();
  // The advance of `text` in the CSS font `font`, in CSS pixels (logical units).
  double Width(const UnicodeString& text, const std::string& font) const;

 private:
  mutable emscripten::val context_;  // setting its font changes nothing the caller sees
};

}  // namespace platform::web
