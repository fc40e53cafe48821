#include "platform/qt/qt_text_settings.h"

#include <QApplication>
#include <QPalette>

namespace platform {

QFont StyleFont() {
  QFont font = QApplication::font();
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  if (!families.contains(QLatin1String(kCjkFallbackFamily))) {
    families << QLatin1String(kCjkFallbackFamily);
  }
  font.setFamilies(families);
  return font;
}

QFont ControlFont(const TTextSettings& settings) {
  QFont font = StyleFont();
  // Sizes are in logical units of 1/96 inch, which is what Qt calls a pixel before scaling.
  if (const auto size = settings.OwnFontSize()) font.setPixelSize(qRound(*size));
  if (const auto bold = settings.OwnBold()) {
    font.setBold(*bold);
    font.setItalic(settings.Italic);
  }
  return font;
}

void ApplyTextSettings(QWidget& widget, const TTextSettings& settings) {
  widget.setFont(ControlFont(settings));
  if (const auto argb = settings.OwnFontColor()) {
    QPalette palette = widget.palette();
    const QColor color = QColor::fromRgba(*argb);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(QPalette::Active, role, color);
      palette.setColor(QPalette::Inactive, role, color);
    }
    widget.setPalette(palette);
  }
}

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

}  // namespace platform
