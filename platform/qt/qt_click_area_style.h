// The application's style for radio buttons and the check box, with one change: the area they
// take clicks in is the whole widget, which is the control's rectangle (ControlRect), not only the
// mark and the text. Qt's accessibility reads a button's rectangle from this area, so assistive
// technology sees the control as the layout places it.
#pragma once

#include <QProxyStyle>
#include <QStyleOption>

namespace platform::qt {

class QtClickAreaStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override {
    if (element == SE_RadioButtonClickRect || element == SE_CheckBoxClickRect) {
      return option->rect;
    }
    return QProxyStyle::subElementRect(element, option, widget);
  }
};

}  // namespace platform::qt
