// How a control draws its text: which settings the style supplies, and the control's own.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

enum class TextAlign { Leading, Center, Trailing };
enum class TextTrimming { None, Character, Word };
enum class FontWeight { Regular, Bold };

// The settings the style supplies instead of the control (FMX's TStyledSetting).
enum StyledSetting : std::uint8_t {
  kStyledFamily = 1,
  kStyledSize = 2,
  kStyledStyle = 4,
  kStyledFontColor = 8,
};

// The weight and slant of a font.
struct FontStyle {
  bool Bold = false;
  bool Italic = false;
  friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

struct TTextSettings {
  std::uint8_t StyledSettings = kStyledFamily | kStyledSize | kStyledStyle | kStyledFontColor;
  double FontSize = 12;  // logical units (1/96 inch)
  FontWeight Weight = FontWeight::Regular;
  bool Italic = false;
  std::uint32_t FontColor = 0xFF000000;  // ARGB
  TextAlign HorzAlign = TextAlign::Leading;
  TextAlign VertAlign = TextAlign::Center;
  bool WordWrap = false;
  TextTrimming Trimming = TextTrimming::None;

  bool StyleSupplies(StyledSetting s) const { return (StyledSettings & s) != 0; }
  // The values a backend should apply itself; nullopt where the style decides.
  std::optional<double> OwnFontSize() const {
    return StyleSupplies(kStyledSize) ? std::nullopt : std::optional(FontSize);
  }
  // Weight and slant together: the style supplies both, or the control sets both.
  std::optional<FontStyle> OwnFontStyle() const {
    if (StyleSupplies(kStyledStyle)) return std::nullopt;
    return FontStyle{Weight == FontWeight::Bold, Italic};
  }
  std::optional<std::uint32_t> OwnFontColor() const {
    return StyleSupplies(kStyledFontColor) ? std::nullopt : std::optional(FontColor);
  }
};

}  // namespace platform
