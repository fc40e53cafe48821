// Speaks a message through the screen reader without moving the focus or changing what the
// window shows: a zero-size, focus-less, mouse-transparent child that assistive technology sees
// as a notification, named with the message and shown anew for each one. Orca reads a
// notification as it becomes showing; a new name on a label or on the focused control, or a new
// window title, it would not read.
#pragma once

#include <QWidget>

namespace platform::qt {

class QtAnnouncer final : public QWidget {
  Q_OBJECT

 public:
  explicit QtAnnouncer(QWidget* parent);

  void Announce(const QString& message);
};

}  // namespace platform::qt
