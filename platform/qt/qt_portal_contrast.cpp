#include "platform/qt/qt_portal_contrast.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariant>

namespace platform::qt {

// What was read and concluded, for whoever looks (QT_LOGGING_RULES="platform.contrast.debug=true").
Q_LOGGING_CATEGORY(lcContrast, "platform.contrast", QtInfoMsg)

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kContrast = QStringLiteral("contrast");
const QString kGnomeA11y = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kHighContrast = QStringLiteral("high-contrast");

// Read (version 1 of the interface) wraps the value in one more variant than ReadOne does.
QVariant Unwrapped(QVariant value) {
  for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>();
       ++depth) {
    value = value.value<QDBusVariant>().variant();
  }
  return value;
}

// A value of the wrong type counts as a setting the portal does not serve.
std::optional<bool> AppearanceContrast(const QVariant& value) {
  // 0: no preference; 1: higher contrast; any later value asks for nothing we know.
  if (value.metaType() != QMetaType::fromType<uint>()) return std::nullopt;
  return value.toUInt() == 1;
}

std::optional<bool> GnomeSwitch(const QVariant& value) {
  if (value.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
  return value.toBool();
}

const char* Described(std::optional<bool> value) {
  if (!value) return "not served";
  return *value ? "on" : "off";
}

}  // namespace

bool PortalHighContrast(std::optional<bool> appearance_contrast, std::optional<bool> gnome_switch) {
  if (appearance_contrast) return *appearance_contrast;
  return gnome_switch.value_or(false);
}

QtPortalContrast::QtPortalContrast(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
  if (!bus_.isConnected()) return;  // no session bus: nothing to ask, high contrast stays off
  // QtDBus finds the slot's parameter types by name, which only works for a type already
  // registered; until something else has used QDBusVariant, the connection would fail.
  qRegisterMetaType<QDBusVariant>();
  // From any sender: for a named service, Qt would first ask the bus who owns it, and wait for
  // the answer. Only the portal sends this signal at this path.
  if (!bus_.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(OnSettingChanged(QString, QString, QDBusVariant)))) {
    qCWarning(lcContrast, "cannot follow the desktop portal's changes: %s",
              qPrintable(bus_.lastError().message()));
  }
  pending_ = 2;
  Ask(Setting::kAppearanceContrast, QStringLiteral("ReadOne"));
  Ask(Setting::kGnomeSwitch, QStringLiteral("ReadOne"));
}

void QtPortalContrast::Ask(Setting setting, const QString& method) {
  const bool appearance = setting == Setting::kAppearanceContrast;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call << (appearance ? kAppearance : kGnomeA11y) << (appearance ? kContrast : kHighContrast);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, setting, method, appearance](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *finished;
            if (reply.isError()) {
              // ReadOne came with version 2 of the interface; older portals have only Read.
              if (reply.error().type() == QDBusError::UnknownMethod &&
                  method == QLatin1String("ReadOne")) {
                Ask(setting, QStringLiteral("Read"));
                return;
              }
              Store(setting, std::nullopt);  // not served, no portal, or no answer
            } else {
              const QVariant value = Unwrapped(QVariant::fromValue(reply.value()));
              Store(setting, appearance ? AppearanceContrast(value) : GnomeSwitch(value));
            }
            if (--pending_ == 0) {
              Update();
              emit AllAnswered();
            }
          });
}

void QtPortalContrast::OnSettingChanged(const QString& name_space, const QString& key,
                                        const QDBusVariant& value) {
  const QVariant plain = Unwrapped(value.variant());
  if (name_space == kAppearance && key == kContrast) {
    Store(Setting::kAppearanceContrast, AppearanceContrast(plain));
  } else if (name_space == kGnomeA11y && key == kHighContrast) {
    Store(Setting::kGnomeSwitch, GnomeSwitch(plain));
  } else {
    return;
  }
  Update();
}

void QtPortalContrast::Store(Setting setting, std::optional<bool> value) {
  (setting == Setting::kAppearanceContrast ? appearance_contrast_ : gnome_switch_) = value;
}

void QtPortalContrast::Update() {
  if (!Answered()) return;  // the first answers decide together
  const bool on = PortalHighContrast(appearance_contrast_, gnome_switch_);
  qCDebug(lcContrast, "high contrast %s (appearance contrast %s, GNOME high-contrast %s)",
          on ? "on" : "off", Described(appearance_contrast_), Described(gnome_switch_));
  if (on == high_contrast_) return;
  high_contrast_ = on;
  emit HighContrastChanged(on);
}

}  // namespace platform::qt
