/*
 * Turns a control's text settings and the desktop style into CSS strings, and measures text with a
 * canvas. CssFont lays the control's own size, weight and slant over the style's and ends with the
 * list from CssFamilies. CssTextColor formats a given colour through CssArgb or falls back to a
 * system keyword.
 */
#include "platform/web/web_text_style.h"

#include <cmath>
#include <cstdio>

namespace platform::web {

using emscripten::val;

val ToJs(const UnicodeString& text) {
  return val(Utf16ToUtf8(text));
}

std::string CssFamilies(const DesktopStyle& style) {
  std::string families;
  for (const UnicodeString& face : style.FontFamilies) {
    if (!families.empty()) families += ", ";
    families += "'" + Utf16ToUtf8(face) + "'";
  }
  // A face that has not loaded yet (or a font the style does not name) still shows the text.
  families += families.empty() ? "sans-serif" : ", sans-serif";
  return families;
}

std::string CssFont(const DesktopStyle& style, const TTextSettings& settings) {
  const double size = settings.OwnFontSize().value_or(style.FontSize);
  const auto own = settings.OwnFontStyle();
  // An own font style replaces the style's weight outright: one that is italic but not bold turns
  // a bold style into "italic 14px ...".
  const bool bold = own ? own->Bold : style.Weight == FontWeight::Bold;
  const bool italic = own && own->Italic;
  char size_text[32];
  // %g drops trailing zeros: 14.0 gives "14px", 13.5 gives "13.5px".
  std::snprintf(size_text, sizeof size_text, "%gpx", size);
  return std::string(italic ? "italic " : "") + (bold ? "bold " : "") + size_text + " " +
         CssFamilies(style);
}

std::string CssArgb(std::uint32_t argb) {
  char text[48];
  // Alpha becomes a fraction of 255: 0x80FF0000 gives "rgba(255, 0, 0, 0.502)".
  std::snprintf(text, sizeof text, "rgba(%u, %u, %u, %.3f)", (argb >> 16) & 0xFF,
                (argb >> 8) & 0xFF, argb & 0xFF, ((argb >> 24) & 0xFF) / 255.0);
  return text;
}

std::string CssTextColor(const DesktopStyle& style, const TTextSettings& settings,
                         TextBackground background, bool high_contrast) {
  const TextColor color = TextColorFor(settings, style.FontColor, background, high_contrast);
  if (color.Argb) return CssArgb(*color.Argb);
  switch (background) {
    case TextBackground::kHighlight:
      return "HighlightText";
    case TextBackground::kWindow:
      return "FieldText";
    case TextBackground::kControl:
      break;
  }
  return "ButtonText";
}

TextMeasurer::TextMeasurer()
    : context_(val::global("document")
                   .call<val>("createElement", val("canvas"))
                   .call<val>("getContext", val("2d"))) {}

double TextMeasurer::Width(const UnicodeString& text, const std::string& font) const {
  // The context keeps its font between calls, so it is set before each measurement.
  context_.set("font", font);
  const double width = context_.call<val>("measureText", ToJs(text))["width"].as<double>();
  return std::isfinite(width) ? width : 0;
}

}  // namespace platform::web
