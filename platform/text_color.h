// The colour a text is drawn in. Each backend reports whether the user has turned on high
// contrast on its system; then every text takes the system's colour for where it is drawn,
// a control's own colour and the style's included, so that it stands out from the system's
// backgrounds. A selected list item's text is always the system's.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text_settings.h"

namespace platform {

// Where a text is drawn, which picks the system colour that goes with its background.
enum class TextBackground {
  kControl,    // a label, button, radio button or check box on the window's face
  kWindow,     // a list item
  kHighlight,  // the selected list item
};

struct TextColor {
  // Empty: the system's text colour for the background.
  std::optional<std::uint32_t> Argb;
  friend bool operator==(const TextColor&, const TextColor&) = default;
};

// `style_argb` is the colour the style gives, empty where the toolkit's own style draws the
// text in its own colour.
inline TextColor TextColorFor(const TTextSettings& settings,
                              std::optional<std::uint32_t> style_argb, TextBackground background,
                              bool high_contrast) {
  if (high_contrast || background == TextBackground::kHighlight) return {};
  if (const auto own = settings.OwnFontColor()) return {own};
  return {style_argb};
}

}  // namespace platform
