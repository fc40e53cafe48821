// What assistive technology sees of the Qt window beyond the controls' own texts: a frame named
// with the caption, its children in reading order then Tab order, the pace list's name, the
// selected pace reported as the focused item, and announcements as notifications shown anew.
// What the toolkit tells assistive technology is caught before it leaves for the bus.
#include <QAccessible>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "form_window_fixture.h"
#include "platform/qt/qt_announcer.h"

namespace {

// What the toolkit told assistive technology, as it told it.
struct Heard {
  QAccessible::Event type;
  QObject* object;
  int child;
  QAccessible::Role role;
  QString name;
};
std::vector<Heard>* g_heard = nullptr;

void Record(QAccessibleEvent* event) {
  if (!g_heard) return;
  QAccessibleInterface* iface = event->accessibleInterface();
  g_heard->push_back({event->type(), event->object(), event->child(),
                      iface ? iface->role() : QAccessible::NoRole,
                      iface ? iface->text(QAccessible::Name) : QString()});
}

}  // namespace

class QtAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Qt reports to assistive technology only while its bridge is on the accessibility bus
    // (run in a session of tests/support/harness.py); it connects from the event loop.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no accessibility bus: Qt reports nothing",
                              10000);
    previous_handler_ = QAccessible::installUpdateHandler(&Record);
  }
  void cleanupTestCase() { QAccessible::installUpdateHandler(previous_handler_); }
  void init() {
    fixture_ = std::make_unique<FormWindowFixture>();
    QCOMPARE(fixture_->BuildError(), std::string());
    QVERIFY(fixture_->ShowActive());
    heard_.clear();
    g_heard = &heard_;
  }
  void cleanup() {
    g_heard = nullptr;
    fixture_.reset();
  }

  void windowIsAFrameNamedWithItsCaption() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&fixture_->Window());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);  // AT-SPI's "frame"
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("ぽぷらん２"));
  }

  void childrenComeInReadingOrderThenTabOrder() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&fixture_->Window());
    QStringList names;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      QVERIFY(child);
      QCOMPARE(window->indexOfChild(child), i);
      QCOMPARE(child->parent()->object(), &fixture_->Window());
      names << child->object()->objectName();
    }
    QCOMPARE(names, QStringList({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                                 "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                                 "RadioButton5", "RadioButton6", "Button1", "Button2", "Button3",
                                 "ListBox1", "CheckBox1", "Announcer"}));
    QVERIFY(!window->child(-1));
    QVERIFY(!window->child(window->childCount()));
  }

  void paceListIsNamedAndItsSelectedItemTakesTheFocusWithIt() {
    auto* list = fixture_->Widget<QListWidget>("ListBox1");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("タイマーの はやさ"));
    Form1->ListBox1->UserSelect(2);
    heard_.clear();
    Form1->SetFocusedControl(Form1->ListBox1);
    QTRY_VERIFY(list->hasFocus());
    QCoreApplication::processEvents();
    // After the list itself, its selected item: what a screen reader says last.
    std::vector<Heard> focus;
    for (const Heard& h : heard_) {
      if (h.type == QAccessible::Focus) focus.push_back(h);
    }
    QVERIFY(focus.size() >= 2);
    QCOMPARE(focus.back().object, list);
    QCOMPARE(focus.back().child, 2);
    QCOMPARE(focus.back().name, QStringLiteral("３びょうおき"));
    QCOMPARE(focus.back().role, QAccessible::ListItem);
  }

  void eachAnnouncementShowsANotificationNamedWithIt() {
    auto* announcer = fixture_->Window().findChild<platform::qt::QtAnnouncer*>();
    QVERIFY(announcer);
    QWidget* focused = QApplication::focusWidget();
    // The same text twice must be said twice.
    const QStringList messages = {"0 ＋ 0 ＝", "0", "0"};
    for (const QString& m : messages) fixture_->Window().Announce(m);
    QStringList shown;
    for (const Heard& h : heard_) {
      if (h.type == QAccessible::ObjectShow && h.object == announcer) {
        QCOMPARE(h.role, QAccessible::Notification);
        shown << h.name;
      }
    }
    QCOMPARE(shown, messages);
    // Nothing the user sees or uses changes: no size, no focus, no mouse.
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(announcer->size().isEmpty());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

 private:
  std::unique_ptr<FormWindowFixture> fixture_;
  std::vector<Heard> heard_;
  QAccessible::UpdateHandler previous_handler_ = nullptr;
};

QTEST_MAIN(QtAccessibilityTest)
#include "qt_accessibility_test.moc"
