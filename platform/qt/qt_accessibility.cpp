/*
 * Supplies Qt with accessibility interfaces for two of our widget classes. Once installed, Factory
 * is asked by class name and wraps the form window or the announcer. The window's interface takes
 * its children from QtFormWindow::AccessibleChildren instead of Qt's own child list.
 */
#include "platform/qt/qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/qt_announcer.h"
#include "platform/qt/qt_form_window.h"

namespace platform::qt {
namespace {

// The child list is fetched anew on each call, so child and indexOfChild must both use Children()
// for their indexes to agree.
class FormWindowAccessible final : public QAccessibleWidget {
 public:
  explicit FormWindowAccessible(QtFormWindow* window)
      : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const auto children = Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const auto children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      // Interfaces are matched through the widget they stand for, not by their own address.
      if (children[i] == child->object()) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::vector<QWidget*> Children() const {
    return static_cast<QtFormWindow*>(widget())->AccessibleChildren();
  }
};

// Returning null lets Qt go on to its other factories, so the remaining widgets keep their
// standard interfaces.
QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(QtFormWindow::staticMetaObject.className())) {
    return new FormWindowAccessible(static_cast<QtFormWindow*>(object));
  }
  if (class_name == QLatin1String(QtAnnouncer::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

void InstallQtAccessibility() {
  // The static initialiser runs once, however many windows call this.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace platform::qt
