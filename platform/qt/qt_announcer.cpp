#include "platform/qt/qt_announcer.h"

namespace platform::qt {

QtAnnouncer::QtAnnouncer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
  hide();
}

void QtAnnouncer::Announce(const QString& message) {
  // The name is in place before the object shows, so the screen reader reads the new one.
  hide();
  setAccessibleName(message);
  show();
}

}  // namespace platform::qt
