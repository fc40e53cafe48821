// What QtPortalContrast makes of a desktop portal's answers, on a private bus of its own (no
// service can be started on it, so no real portal answers in place of the fake one). The real
// xdg-desktop-portal is the real-program test's (portal_contrast_xvfb.py).
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <optional>

#include "fake_settings_portal.h"
#include "platform/qt/qt_portal_contrast.h"

using platform::qt::PortalHighContrast;
using platform::qt::QtPortalContrast;

namespace {

constexpr int kWaitMs = 60000;

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kContrast = QStringLiteral("contrast");
const QString kGnome = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kHighContrast = QStringLiteral("high-contrast");

using Settings = QMap<FakeSettingsPortal::Key, QVariant>;

}  // namespace

Q_DECLARE_METATYPE(std::optional<bool>)

class QtPortalContrastTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  int connections_ = 0;
  std::optional<QDBusConnection> client_;
  std::optional<QDBusConnection> portal_side_;

  // A fresh pair of connections for each case, so that no case sees another's replies.
  void Connect() {
    const QString address = daemon_.property("address").toString();
    const QString n = QString::number(++connections_);
    client_ = QDBusConnection::connectToBus(address, QStringLiteral("client") + n);
    portal_side_ = QDBusConnection::connectToBus(address, QStringLiteral("portal") + n);
  }

  // Processes what the client connection has received so far: a call on it returns only after
  // every message sent to it before the reply, and their deliveries are posted by then.
  void Settle() {
    // The portal side's messages go before its own reply to the client's call.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        portal_side_->baseService(), QStringLiteral("/"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    const QDBusMessage reply = client_->call(ping, QDBus::Block, kWaitMs);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    QCoreApplication::sendPostedEvents();
  }

 private slots:
  void initTestCase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QVERIFY(dir_.isValid());
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A session bus that listens in our own directory and starts no service.
    file.write(
        QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
            "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
            "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
            "<allow own=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n")
            .arg(dir_.path())
            .toUtf8());
    file.close();
    daemon_.start(program, {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                            QStringLiteral("--config-file=") + config});
    QVERIFY2(daemon_.waitForStarted(kWaitMs), "dbus-daemon did not start");
    QByteArray line;
    while (!line.contains('\n') && daemon_.waitForReadyRead(kWaitMs)) line += daemon_.readAll();
    QVERIFY2(line.contains('\n'), "dbus-daemon printed no address");
    daemon_.setProperty("address", QString::fromUtf8(line.trimmed()));
  }

  void cleanupTestCase() {
    client_.reset();
    portal_side_.reset();
    if (daemon_.state() != QProcess::NotRunning) {
      daemon_.terminate();
      if (!daemon_.waitForFinished(kWaitMs)) daemon_.kill();
    }
  }

  // Changes the portal announces while the program runs, each applied in its turn. First of
  // the cases: the program's first use of QDBusVariant may be this connection's, as it is in
  // the program (QtDBus cannot connect a slot to a type not yet registered).
  void followsChanges() {
    Connect();
    FakeSettingsPortal portal(*portal_side_, 1, {{{kGnome, kHighContrast}, false}});
    QVERIFY(portal.Register());
    QtPortalContrast contrast(*client_);
    QSignalSpy changed(&contrast, &QtPortalContrast::HighContrastChanged);
    QTRY_VERIFY_WITH_TIMEOUT(contrast.Answered(), kWaitMs);
    QVERIFY(!contrast.HighContrast());
    struct Step {
      QString name_space, key;
      QVariant value;
      bool on;
    };
    const Step steps[] = {
        {kGnome, kHighContrast, true, true},
        {kAppearance, QStringLiteral("color-scheme"), 1u, true},  // another setting: no change
        {kAppearance, kContrast, 0u, false},                      // served now: it decides
        {kGnome, kHighContrast, false, false},
        {kGnome, kHighContrast, true, false},
        {kAppearance, kContrast, 1u, true},
        {kAppearance, kContrast, QStringLiteral("x"), true},  // not served again: GNOME's on
        {kGnome, kHighContrast, false, false},
    };
    QList<bool> expected_changes;
    bool was = false;
    for (const Step& step : steps) {
      portal.Change(step.name_space, step.key, step.value);
      Settle();
      QVERIFY2(contrast.HighContrast() == step.on,
               qPrintable(step.name_space + ' ' + step.key + " = " + step.value.toString()));
      if (step.on != was) expected_changes << step.on;
      was = step.on;
    }
    QList<bool> changes;
    for (const QList<QVariant>& signal : changed) changes << signal.at(0).toBool();
    QCOMPARE(changes, expected_changes);
  }

  // The rule: the appearance setting where the portal serves it, else GNOME's, else off.
  void rule_data() {
    QTest::addColumn<std::optional<bool>>("appearance");
    QTest::addColumn<std::optional<bool>>("gnome");
    QTest::addColumn<bool>("on");
    const std::optional<bool> none;
    QTest::newRow("appearance higher, GNOME off")
        << std::optional(true) << std::optional(false) << true;
    QTest::newRow("appearance no preference, GNOME on")
        << std::optional(false) << std::optional(true) << false;
    QTest::newRow("GNOME on alone") << none << std::optional(true) << true;
    QTest::newRow("GNOME off alone") << none << std::optional(false) << false;
    QTest::newRow("nothing served") << none << none << false;
  }
  void rule() {
    QFETCH(std::optional<bool>, appearance);
    QFETCH(std::optional<bool>, gnome);
    QFETCH(bool, on);
    QCOMPARE(PortalHighContrast(appearance, gnome), on);
  }

  // The first answers, from a portal of either version of the interface.
  void firstAnswers_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("on");
    struct Row {
      const char* name;
      Settings settings;
      bool on;
    };
    const Row rows[] = {
        {"appearance 1", {{{kAppearance, kContrast}, 1u}}, true},
        {"appearance 0 over GNOME on",
         {{{kAppearance, kContrast}, 0u}, {{kGnome, kHighContrast}, true}},
         false},
        {"appearance 2, a value not known", {{{kAppearance, kContrast}, 2u}}, false},
        {"GNOME on", {{{kGnome, kHighContrast}, true}}, true},
        {"GNOME off", {{{kGnome, kHighContrast}, false}}, false},
        {"nothing served", {}, false},
        {"appearance of a wrong type, GNOME on",
         {{{kAppearance, kContrast}, QStringLiteral("1")}, {{kGnome, kHighContrast}, true}},
         true},
        {"both of wrong types",
         {{{kAppearance, kContrast}, true}, {{kGnome, kHighContrast}, 1u}},
         false},
    };
    for (const int version : {1, 2}) {
      for (const Row& row : rows) {
        QTest::addRow("%s, version %d", row.name, version) << version << row.settings << row.on;
      }
    }
  }
  void firstAnswers() {
    QFETCH(int, version);
    QFETCH(Settings, settings);
    QFETCH(bool, on);
    Connect();
    FakeSettingsPortal portal(*portal_side_, version, settings);
    QVERIFY(portal.Register());
    QtPortalContrast contrast(*client_);
    QSignalSpy changed(&contrast, &QtPortalContrast::HighContrastChanged);
    QSignalSpy answered(&contrast, &QtPortalContrast::AllAnswered);
    QVERIFY(!contrast.Answered());
    QTRY_VERIFY_WITH_TIMEOUT(contrast.Answered(), kWaitMs);
    QCOMPARE(contrast.HighContrast(), on);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(changed.count(), on ? 1 : 0);
    // Version 1 has no ReadOne: each setting is asked for again with Read, and only there.
    const QStringList reads = portal.Reads();
    for (const QString& setting : {kAppearance + ' ' + kContrast, kGnome + ' ' + kHighContrast}) {
      QCOMPARE(reads.count(QStringLiteral("ReadOne ") + setting), 1);
      QCOMPARE(reads.count(QStringLiteral("Read ") + setting), version == 1 ? 1 : 0);
    }
  }

  // Without a portal, or without a bus, high contrast is off and the object is done asking.
  void noPortal() {
    Connect();
    QtPortalContrast contrast(*client_);
    QTRY_VERIFY_WITH_TIMEOUT(contrast.Answered(), kWaitMs);
    QVERIFY(!contrast.HighContrast());
  }
  void noBus() {
    const QDBusConnection none(QStringLiteral("no such connection"));
    QVERIFY(!none.isConnected());
    QtPortalContrast contrast(none);
    QVERIFY(contrast.Answered());
    QVERIFY(!contrast.HighContrast());
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
    std::puts("SKIP: dbus-daemon is not installed (scripts/install-deps.sh installs it)");
    return 77;
  }
  QtPortalContrastTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "qt_portal_contrast_test.moc"
