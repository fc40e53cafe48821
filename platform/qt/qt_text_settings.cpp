/*
 * Turns a control's text settings and the program's style data into Qt fonts, palettes and
 * alignment flags. The style data sits in one shared optional that UseProgramStyle fills and the
 * other functions read through ProgramStyle; until it is filled they add no faces and give no
 * style colour. Fonts are layered: the application's font, then the style's faces as fallbacks,
 * then the control's own size, weight and slant.
 */
#include "platform/qt/qt_text_settings.h"

#include <QApplication>
#include <QFile>
#include <QPalette>

#include "platform/text_color.h"

namespace platform::qt {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other static objects.
std::optional<DesktopStyle>& UsedStyle() {
  static std::optional<DesktopStyle> style;
  return style;
}
}  // namespace

std::optional<std::string> ReadQtStyleResource(std::string_view name) {
  // The length is passed because a string_view need not end in a null character.
  QFile file(QStringLiteral(":/style/") + QString::fromUtf8(name.data(), qsizetype(name.size())));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void UseProgramStyle(const DesktopStyle& style) {
  UsedStyle() = style;
}

const std::optional<DesktopStyle>& ProgramStyle() {
  return UsedStyle();
}

QStringList StyleFamilies() {
  QStringList faces;
  if (const auto& style = ProgramStyle()) {
    for (const UnicodeString& face : style->FontFamilies) faces << ToQString(face);
  }
  return faces;
}

std::optional<std::uint32_t> StyleTextColor() {
  if (const auto& style = ProgramStyle()) return style->FontColor;
  return std::nullopt;
}

QFont StyleFont() {
  QFont font = QApplication::font();
  QStringList families = font.families();
  // setFamilies below replaces the whole list, so the desktop's family must come first in it, or a
  // style face would draw all the text.
  if (families.isEmpty()) families << font.family();
  for (const QString& face : StyleFamilies()) {
    if (!families.contains(face)) families << face;
  }
  font.setFamilies(families);
  return font;
}

QFont ControlFont(const TTextSettings& settings) {
  QFont font = StyleFont();
  // Sizes are in logical units of 1/96 inch, which is what Qt calls a pixel before scaling.
  if (const auto size = settings.OwnFontSize()) font.setPixelSize(qRound(*size));
  // When the style supplies weight and slant, the desktop font's own stay in place.
  if (const auto style = settings.OwnFontStyle()) {
    font.setBold(style->Bold);
    font.setItalic(style->Italic);
  }
  return font;
}

void ApplyTextColor(QWidget& widget, const TTextSettings& settings,
                    std::optional<std::uint32_t> style_argb, bool high_contrast) {
  const TextColor text =
      TextColorFor(settings, style_argb, TextBackground::kControl, high_contrast);
  if (!text.Argb) {
    // An empty palette drops a colour set earlier, so the widget inherits again; a widget without
    // its own palette needs no reset.
    if (widget.testAttribute(Qt::WA_SetPalette)) widget.setPalette(QPalette());
    return;
  }
  QPalette palette = widget.palette();
  const QColor color = QColor::fromRgba(*text.Argb);
  // Labels draw with WindowText and buttons with ButtonText, so each role is set. The Disabled
  // group is left alone, so disabled text keeps its usual look.
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
  }
  widget.setPalette(palette);
}

// Combines one flag from each axis: the default settings, Leading and Center, give AlignLeft |
// AlignVCenter.
Qt::Alignment ToQtAlignment(const TTextSettings& settings) {
  Qt::Alignment align;
  switch (settings.HorzAlign) {
    case TextAlign::Leading:
      align |= Qt::AlignLeft;
      break;
    case TextAlign::Center:
      align |= Qt::AlignHCenter;
      break;
    case TextAlign::Trailing:
      align |= Qt::AlignRight;
      break;
  }
  switch (settings.VertAlign) {
    case TextAlign::Leading:
      align |= Qt::AlignTop;
      break;
    case TextAlign::Center:
      align |= Qt::AlignVCenter;
      break;
    case TextAlign::Trailing:
      align |= Qt::AlignBottom;
      break;
  }
  return align;
}

}  // namespace platform::qt
