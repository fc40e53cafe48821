/*
 * Passes the system's contrast preference on to the window, from a source chosen at compile time
 * by Qt version.
 */
#include "platform/qt/qt_system_contrast.h"

#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
#include <QAccessibilityHints>
#include <QGuiApplication>
#include <QStyleHints>
#else
#include <QDBusConnection>

#include "platform/qt/qt_portal_contrast.h"
#endif

namespace platform::qt {

void FollowSystemContrast(QtFormWindow& window) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
  const QAccessibilityHints* hints = QGuiApplication::styleHints()->accessibility();
  const auto apply = [&window, hints] {
    window.SetHighContrast(hints->contrastPreference() == Qt::ContrastPreference::HighContrast);
  };
  // The signal tells only of later changes, so the present preference is applied once first.
  apply();
  QObject::connect(hints, &QAccessibilityHints::contrastPreferenceChanged, &window, apply);
#else
  // No first call is needed: window and portal object both start with high contrast off, and the
  // signal comes only on a change.
  auto* portal = new QtPortalContrast(QDBusConnection::sessionBus(), &window);
  QObject::connect(portal, &QtPortalContrast::HighContrastChanged, &window,
                   &QtFormWindow::SetHighContrast);
#endif
}

}  // namespace platform::qt
