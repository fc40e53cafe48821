// Applies a control's text settings to its widget: what the control sets itself (size, weight,
// colour, alignment) over what the style gives. Every font keeps the desktop's family and falls
// back to the faces for Japanese text of the style data the program carries (the Qt resource
// :/style/LINUXSTYLE, read by ReadStyleResource), so kana and kanji never draw as empty boxes;
// a text whose colour the style supplies takes that style data's colour.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>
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
// Makes `style` the program's style data, before any window is made: its faces for Japanese
// text are the ones StyleFont() adds, its colour the one StyleTextColor() gives.
void UseProgramStyle(const DesktopStyle& style);
// The style data UseProgramStyle was given; empty before.
const std::optional<DesktopStyle>& ProgramStyle();
// The faces for Japanese text of the program's style data, best first; empty before.
QStringList StyleFamilies();
// The text colour of the program's style data, for texts whose colour the style supplies.
std::optional<std::uint32_t> StyleTextColor();
// The desktop's font with the style's faces added after its own.
QFont StyleFont();
// The style's font with the control's own size and weight over it.
QFont ControlFont(const TTextSettings& settings);
// The text colour the models' rule gives (text_color.h): the control's own, else the style's
// `style_argb`; with high contrast on, or where neither gives one, the desktop's palette.
void ApplyTextColor(QWidget& widget, const TTextSettings& settings,
                    std::optional<std::uint32_t> style_argb, bool high_contrast);
Qt::Alignment ToQtAlignment(const TTextSettings& settings);

inline QString ToQString(const UnicodeString& text) {
  return QString::fromStdU16String(text);
}

}  // namespace platform::qt
