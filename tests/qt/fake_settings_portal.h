// A desktop portal that serves only org.freedesktop.portal.Settings, with the settings a test
// gives it, as version 1 of the interface (Read, whose value comes wrapped in one more variant)
// or version 2 (ReadOne as well). It answers a setting it does not hold with the portal's
// NotFound error, records every read, and emits SettingChanged when told.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVariant>

class FakeSettingsPortal final : public QDBusVirtualObject {
 public:
  using Key = QPair<QString, QString>;  // namespace, key

  FakeSettingsPortal(QDBusConnection bus, int version, QMap<Key, QVariant> settings)
      : bus_(std::move(bus)), version_(version), settings_(std::move(settings)) {}

  // Takes the portal's name and object on the bus; false if another holds them.
  bool Register() {
    return bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
           bus_.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), this);
  }
  ~FakeSettingsPortal() override {
    bus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    bus_.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
  }

  // "Method namespace key" for every read, in the order they came.
  const QStringList& Reads() const { return reads_; }

  void Change(const QString& name_space, const QString& key, const QVariant& value) {
    settings_[{name_space, key}] = value;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    signal << name_space << key << QVariant::fromValue(QDBusVariant(value));
    bus_.send(signal);
  }

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    const QString method = message.member();
    const bool read_one = method == QLatin1String("ReadOne");
    const bool read = read_one || method == QLatin1String("Read");
    if (message.interface() != QLatin1String("org.freedesktop.portal.Settings") || !read ||
        message.arguments().size() != 2) {
      connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                               QStringLiteral("No such method ") + method));
      return true;
    }
    const Key key{message.arguments()[0].toString(), message.arguments()[1].toString()};
    reads_ << method + ' ' + key.first + ' ' + key.second;
    if (read_one && version_ < 2) {
      connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                               QStringLiteral("No such method ReadOne")));
      return true;
    }
    const auto found = settings_.constFind(key);
    if (found == settings_.constEnd()) {
      connection.send(
          message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                   QStringLiteral("Requested setting not found")));
      return true;
    }
    QVariant value = QVariant::fromValue(QDBusVariant(*found));
    if (!read_one) value = QVariant::fromValue(QDBusVariant(value));
    connection.send(message.createReply(value));
    return true;
  }

 private:
  QDBusConnection bus_;
  int version_;
  QMap<Key, QVariant> settings_;
  QStringList reads_;
};
