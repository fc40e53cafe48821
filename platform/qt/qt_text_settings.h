// Applies a control's text settings to its widget: what the control sets itself (size, weight,
// colour, alignment) over what the style gives. Every font keeps the desktop's family and falls
// back to the faces for Japanese text of the style data the program carries (the Qt resource
// :/style/LINUXSTYLE, read by ParseDesktopStyle), so kana and kanji never draw as empty boxes.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "platform/text.h"
#include "platform/text_settings.h"

namespace platform::qt {

// The faces for Japanese text of the program's style data, best first; empty if the program
// carries none.
QStringList StyleFamilies();
// The desktop's font with the style's faces added after its own.
QFont StyleFont();
// The style's font with the control's own size and weight over it.
QFont ControlFont(const TTextSettings& settings);
// The text colour the model's rule gives (text_color.h): the control's own, or with high
// contrast on, or where the control sets none, the style's palette.
void ApplyTextColor(QWidget& widget, const TTextSettings& settings, bool high_contrast);
Qt::Alignment ToQtAlignment(const TTextSettings& settings);

inline QString ToQString(const UnicodeString& text) {
  return QString::fromStdU16String(text);
}

}  // namespace platform::qt
