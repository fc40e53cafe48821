// Applies a control's text settings to its widget: what the control sets itself (size, weight,
// colour, alignment) over what the style gives. Every font keeps the desktop's family and falls
// back to the faces for Japanese text of the style data the program carries (the Qt resource
// :/style/LINUXSTYLE, read by ReadStyleResource), so kana and kanji never draw as empty boxes.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop_style.h"
#include "platform/text.h"
#include "platform/text_settings.h"

namespace platform::qt {

// The name of the Linux program's style resource.
inline constexpr char kStyleResource[] = "LINUXSTYLE";
// The style resource `name` from the program's Qt resources (:/style/`name`), nullopt if it
// carries none by that name.
std::optional<std::string> ReadQtStyleResource(std::string_view name);
// Makes `style`'s faces for Japanese text the ones StyleFont() adds, before any window is made.
void UseStyleFamilies(const DesktopStyle& style);
// The faces UseStyleFamilies was given, best first; empty before.
QStringList StyleFamilies();
// The desktop's font with the style's faces added after its own.
QFont StyleFont();
// The style's font with the control's own size and weight over it.
QFont ControlFont(const TTextSettings& settings);
// The text colour the model's rule gives (text_color.h): the control's own, or with high
// contrast on, or where the control sets none, the style's palette.
void ApplyTextColor(QWidget& widget, const TTextSettings& settings, bool high_contrast);
// Whether the system asks for high contrast. Qt reports it from 6.10 on
// (QStyleHints::accessibility()); older Qt has no way to ask, and reports it off.
bool SystemHighContrast();
Qt::Alignment ToQtAlignment(const TTextSettings& settings);

inline QString ToQString(const UnicodeString& text) {
  return QString::fromStdU16String(text);
}

}  // namespace platform::qt
