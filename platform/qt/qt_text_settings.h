// Applies a control's text settings to its widget: what the control sets itself (size, weight,
// colour, alignment) over what the style gives. Every font keeps the style's family and falls
// back to a CJK family, so kana and kanji never draw as empty boxes.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "platform/text.h"
#include "platform/text_settings.h"

namespace platform {

// The CJK family that every font falls back to.
inline constexpr const char* kCjkFallbackFamily = "Noto Sans CJK JP";

// The style's font with the CJK fallback added.
QFont StyleFont();
// The style's font with the control's own size and weight over it.
QFont ControlFont(const TTextSettings& settings);
// Font and, where the control sets one, text colour.
void ApplyTextSettings(QWidget& widget, const TTextSettings& settings);
Qt::Alignment ToQtAlignment(const TTextSettings& settings);

inline QString ToQString(const UnicodeString& text) {
  return QString::fromStdU16String(text);
}

}  // namespace platform
