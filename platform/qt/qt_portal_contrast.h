// Whether the desktop asks for high contrast, as its desktop portal tells it
// (org.freedesktop.portal.Settings on the session bus), for Qt versions that cannot tell it
// themselves. Two settings say it, and the first one the portal serves decides:
//   org.freedesktop.appearance contrast: 1 asks for higher contrast (newer GNOME, KDE);
//   org.gnome.desktop.a11y.interface high-contrast: GNOME's own switch, which older portals
//   (xdg-desktop-portal-gtk) serve from GSettings.
// Both are asked for without waiting for the answers, and followed through the portal's
// SettingChanged signal. Until the portal answers, and if there is no bus or no portal, high
// contrast is off.
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <optional>

namespace platform::qt {

// What the portal's answers say: the appearance setting where the portal serves it, else
// GNOME's switch, else off. A setting the portal does not serve is nullopt.
bool PortalHighContrast(std::optional<bool> appearance_contrast, std::optional<bool> gnome_switch);

class QtPortalContrast final : public QObject {
  Q_OBJECT

 public:
  // Starts asking the portal on `bus`; returns at once.
  explicit QtPortalContrast(QDBusConnection bus, QObject* parent = nullptr);

  bool HighContrast() const { return high_contrast_; }
  // Whether both settings have been answered, by a value or by an error (or there is no bus).
  bool Answered() const { return pending_ == 0; }

 signals:
  void HighContrastChanged(bool on);
  // Both first answers are in; HighContrast() now holds what the portal said.
  void AllAnswered();

 private slots:
  void OnSettingChanged(const QString& name_space, const QString& key, const QDBusVariant& value);

 private:
  enum class Setting { kAppearanceContrast, kGnomeSwitch };
  // Reads one setting with `method` (ReadOne, else the older Read), and on its answer stores it.
  void Ask(Setting setting, const QString& method);
  void Store(Setting setting, std::optional<bool> value);
  void Update();

  QDBusConnection bus_;
  std::optional<bool> appearance_contrast_;
  std::optional<bool> gnome_switch_;
  int pending_ = 0;
  bool high_contrast_ = false;
};

}  // namespace platform::qt
