// A finger on every control of the real form window, at the display scale the test runs at
// (QT_SCALE_FACTOR 1, 1.5 or 2, set by the test's environment). Touches come from a touch screen
// registered with the window system, at whole device pixels, with the times the screen would
// give them; Qt turns those it is not asked to handle into mouse input. Each gesture runs on a
// fresh form, and then the same path is run with the mouse on another fresh form: the two must
// end alike (the same events, in the same order, and the same state). On top of that:
// - a tap, a hold of one second and a wobble within the platform's drag distance act on the
//   control exactly once, as a click does;
// - a drag from one control to another acts on neither, except that a press on the list selects
//   the item under it, as the mouse's does.
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <vector>

#include "form_window_fixture.h"

namespace {

enum class Gesture { Tap, Hold, Wobble, Drag };

// What a gesture lands on: a control, or one item of the list.
struct Target {
  QString control;
  int item = -1;  // the list's item, or -1 for the whole control
  QString Name() const { return item < 0 ? control : QString("%1.item%2").arg(control).arg(item); }
};

// One point of a gesture: where the finger (or the mouse) is, in logical units of the client
// area, and when, in milliseconds from the gesture's start.
struct Step {
  QPointF at;
  ulong ms;
};

// Everything a gesture can change, and the events it fired.
struct Outcome {
  QStringList events;  // the sender of each event, in order
  QList<bool> radios;
  bool check = false;
  int list_index = -1;
  QString focus;
  QString status;  // the status line (Label6)
  bool closing = false;
  bool quit_requested = false;

  bool operator==(const Outcome&) const = default;
  QString Describe() const {
    QString radio_marks;
    for (const bool r : radios) radio_marks += r ? '1' : '0';
    return QString("events [%1] radios %2 check %3 list %4 focus %5 status '%6' closing %7 quit %8")
        .arg(events.join(' '), radio_marks)
        .arg(check)
        .arg(list_index)
        .arg(focus, status)
        .arg(closing)
        .arg(quit_requested);
  }
};

const char* const kRadios[] = {"RadioButton1", "RadioButton2", "RadioButton3",
                               "RadioButton4", "RadioButton5", "RadioButton6"};

std::vector<Target> AllTargets() {
  std::vector<Target> targets;
  for (const char* radio : kRadios) targets.push_back({radio});
  for (const char* name : {"CheckBox1", "Button1", "Button2", "Button3"}) targets.push_back({name});
  for (int i = 0; i < 5; ++i) targets.push_back({"ListBox1", i});
  return targets;
}

// Where a drag from `from` ends: on another control, or for two of the list's items on another
// item of the list.
Target DragEnd(const Target& from) {
  static const QHash<QString, Target> ends = {{"RadioButton1", {"RadioButton2"}},
                                              {"RadioButton2", {"RadioButton3"}},
                                              {"RadioButton3", {"RadioButton5"}},
                                              {"RadioButton4", {"RadioButton6"}},
                                              {"RadioButton5", {"CheckBox1"}},
                                              {"RadioButton6", {"Button1"}},
                                              {"CheckBox1", {"RadioButton4"}},
                                              {"Button1", {"Button2"}},
                                              {"Button2", {"Button3"}},
                                              {"Button3", {"ListBox1", 2}},
                                              {"ListBox1.item0", {"ListBox1", 3}},
                                              {"ListBox1.item1", {"RadioButton5"}},
                                              {"ListBox1.item2", {"Button3"}},
                                              {"ListBox1.item3", {"ListBox1", 0}},
                                              {"ListBox1.item4", {"CheckBox1"}}};
  return ends.value(from.Name());
}

const char* GestureName(Gesture g) {
  switch (g) {
    case Gesture::Tap:
      return "tap";
    case Gesture::Hold:
      return "hold";
    case Gesture::Wobble:
      return "wobble";
    case Gesture::Drag:
      return "drag";
  }
  return "";
}

}  // namespace

class QtTouchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { touch_screen_ = QTest::createTouchDevice(); }
  // The test library hands the device over without an owner; deleting it unregisters it.
  void cleanupTestCase() {
    delete touch_screen_;
    touch_screen_ = nullptr;
  }
  void cleanup() { Close(); }

  void theScaleIsTheEnvironments() {
    Open();
    if (QTest::currentTestFailed()) return;
    const double wanted = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QCOMPARE(Window()->devicePixelRatio(), wanted);
    Close();
  }

  void gestureActsAsTheMouseDoes_data() {
    QTest::addColumn<int>("gesture");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("item");
    for (const Gesture g : {Gesture::Tap, Gesture::Hold, Gesture::Wobble, Gesture::Drag}) {
      for (const Target& t : AllTargets()) {
        QTest::addRow("%s %s", GestureName(g), qPrintable(t.Name()))
            << static_cast<int>(g) << t.control << t.item;
      }
    }
  }
  void gestureActsAsTheMouseDoes() {
    QFETCH(int, gesture);
    QFETCH(QString, control);
    QFETCH(int, item);
    const auto g = static_cast<Gesture>(gesture);
    const Target target{control, item};

    Open();
    if (QTest::currentTestFailed()) return;
    const Outcome before = Prepare(target);
    const std::vector<Step> path = Path(g, target);
    Touch(path);
    const Outcome touched = Read();
    Close();

    Open();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Prepare(target).Describe(), before.Describe());
    Mouse(path);
    const Outcome clicked = Read();
    Close();

    QVERIFY2(
        touched == clicked,
        qPrintable(QString("touch: %1\nmouse: %2").arg(touched.Describe(), clicked.Describe())));
    if (g == Gesture::Drag) {
      ExpectDragActsOnNeither(target, before, touched);
    } else {
      ExpectActedOnceOn(target, before, touched);
    }
  }

 private:
  // One form at a time: the program's form is a global.
  void Open() {
    fixture_.reset();
    fixture_ = std::make_unique<FormWindowFixture>();
    QCOMPARE(QString::fromStdString(fixture_->BuildError()), QString());
    QVERIFY(fixture_->ShowActive());
  }
  void Close() { fixture_.reset(); }
  QWindow* Window() { return fixture_->Window().windowHandle(); }

  // Puts the form where acting on `target` changes something: another radio button or item
  // selected, and the focus elsewhere. Then every event is logged by its sender's name, before
  // the program's own handler runs; returns the state the gesture starts from.
  Outcome Prepare(const Target& target) {
    if (target.control == "RadioButton1") Form1->RadioButton2->SetIsChecked(true);
    if (target.item == 0) Form1->ListBox1->SetItemIndex(1);
    Form1->SetFocusedControl(target.control == "Button2" ? Form1->Button3 : Form1->Button2);
    events_.clear();
    auto log = [this](platform::TNotifyEvent& event) {
      event = [this, handler = event](platform::TObject* sender) {
        auto* component = dynamic_cast<platform::TComponent*>(sender);
        events_ << (component ? QString::fromStdString(component->Name()) : QString("?"));
        if (handler) handler(sender);
      };
    };
    for (const char* radio : kRadios) log(Form1->Find<platform::TRadioButton>(radio)->OnChange);
    log(Form1->CheckBox1->OnChange);
    log(Form1->ListBox1->OnChange);
    for (auto* button : {Form1->Button1, Form1->Button2, Form1->Button3}) log(button->OnClick);
    QCoreApplication::processEvents();
    return Read();
  }

  Outcome Read() const {
    Outcome o;
    o.events = events_;
    for (const char* radio : kRadios) {
      o.radios << Form1->Find<platform::TRadioButton>(radio)->IsChecked();
    }
    o.check = Form1->CheckBox1->IsChecked();
    o.list_index = Form1->ListBox1->ItemIndex();
    o.focus = Form1->FocusedControl() ? QString::fromStdString(Form1->FocusedControl()->Name())
                                      : QString();
    o.status = fixture_->Widget<QLabel>("Label6")->text();
    o.closing = Form1->Closing();
    o.quit_requested = fixture_->Backend().QuitRequested();
    return o;
  }

  // The target's rectangle in logical units of the client area.
  QRectF Rect(const Target& target) {
    if (target.item >= 0) {
      const platform::TBounds b = Form1->ListBox1->ItemRect(target.item);
      return {b.X, b.Y, b.Width, b.Height};
    }
    return fixture_->Widget(target.control.toLatin1().constData())->geometry();
  }

  std::vector<Step> Path(Gesture g, const Target& target) {
    const QRectF r = Rect(target);
    const QPointF c = r.center();
    switch (g) {
      case Gesture::Tap:
        return {{c, 0}, {c, 80}};
      case Gesture::Hold:
        return {{c, 0}, {c, 1000}};
      case Gesture::Wobble: {
        // Short of the distance at which the platform starts a drag, and on the control.
        const double room = std::min(r.width(), r.height()) / 2 - 1;
        const double d =
            std::min<double>(QGuiApplication::styleHints()->startDragDistance() - 1, room);
        return {{c, 0},
                {c + QPointF(d, 0), 60},
                {c + QPointF(0, d), 120},
                {c + QPointF(-d, 0), 180},
                {c + QPointF(0, -d), 240},
                {c + QPointF(d / 2, d / 2), 300},
                {c + QPointF(d / 2, d / 2), 340}};
      }
      case Gesture::Drag: {
        const QPointF end = Rect(DragEnd(target)).center();
        std::vector<Step> steps;
        for (int i = 0; i <= 10; ++i) {
          steps.push_back({c + (end - c) * (i / 10.0), static_cast<ulong>(40 * i)});
        }
        steps.push_back({end, 440});
        return steps;
      }
    }
    return {};
  }

  // Each gesture starts well after the last one, so that two never pair into a double click.
  ulong NextGestureStart() {
    clock_ms_ += 10'000;
    return clock_ms_;
  }

  // The whole device pixel of the screen under a point of the window.
  static QPointF ScreenPixel(QWindow* window, QPointF at) {
    const QPointF native = QHighDpi::toNativeGlobalPosition(window->mapToGlobal(at), window);
    return QPointF(std::floor(native.x()), std::floor(native.y()));
  }

  // The finger: the first step presses, the last lifts, the others move. A touch screen reports
  // whole device pixels of the screen.
  void Touch(const std::vector<Step>& path) {
    QWindow* window = Window();
    const ulong start = NextGestureStart();
    for (std::size_t i = 0; i < path.size(); ++i) {
      const QPointF native = ScreenPixel(window, path[i].at);
      QWindowSystemInterface::TouchPoint point;
      point.id = 1;
      point.state = i == 0                 ? QEventPoint::State::Pressed
                    : i + 1 == path.size() ? QEventPoint::State::Released
                                           : QEventPoint::State::Updated;
      point.area = QRectF(native, QSizeF(0, 0));
      point.pressure = point.state == QEventPoint::State::Released ? 0 : 1;
      QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(
          window, start + path[i].ms, touch_screen_, {point});
      QCoreApplication::processEvents();
    }
  }

  // The mouse along the same path: the positions the finger's device pixels map to.
  void Mouse(const std::vector<Step>& path) {
    QWindow* window = Window();
    const ulong start = NextGestureStart();
    for (std::size_t i = 0; i < path.size(); ++i) {
      const QPointF native = ScreenPixel(window, path[i].at);
      const QPointF global_at = QHighDpi::fromNativeGlobalPosition(native, window);
      const QPointF at = window->mapFromGlobal(global_at);
      const bool first = i == 0, last = i + 1 == path.size();
      const QEvent::Type type = first  ? QEvent::MouseButtonPress
                                : last ? QEvent::MouseButtonRelease
                                       : QEvent::MouseMove;
      QMouseEvent e(type, at, at, global_at, first || last ? Qt::LeftButton : Qt::NoButton,
                    last ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      e.setTimestamp(start + path[i].ms);
      QCoreApplication::sendEvent(window, &e);
      QCoreApplication::processEvents();
    }
  }

  // A tap, a hold or a wobble: the target acted once, as a click does, and took the focus.
  void ExpectActedOnceOn(const Target& target, const Outcome& before, const Outcome& after) {
    const QString what = target.Name() + ": " + after.Describe();
    QStringList expected;
    if (target.item >= 0) {
      QVERIFY2(after.list_index == target.item, qPrintable(what));
      expected << "ListBox1";
    } else if (target.control.startsWith("RadioButton")) {
      const int n = target.control.back().digitValue() - 1;
      QVERIFY2(after.radios[n] && after.radios.count(true) == 1, qPrintable(what));
      // The mark leaves the one checked before, then comes to the target: two events.
      expected << QString("RadioButton%1").arg(before.radios.indexOf(true) + 1) << target.control;
    } else if (target.control == "CheckBox1") {
      QVERIFY2(after.check != before.check, qPrintable(what));
      expected << "CheckBox1";
    } else {
      expected << target.control;
    }
    QVERIFY2(after.events == expected, qPrintable(what));
    QVERIFY2(after.focus == target.control, qPrintable(what));
    // おわる asks once for the window to close; nothing else does.
    QVERIFY2(after.closing == (target.control == "Button2"), qPrintable(what));
    QVERIFY2(after.quit_requested == after.closing, qPrintable(what));
  }

  // A drag: neither end acts; a press on the list has selected the item under it.
  void ExpectDragActsOnNeither(const Target& from, const Outcome& before, const Outcome& after) {
    Outcome expected = before;
    if (from.item >= 0) {
      expected.list_index = from.item;
      expected.focus = "ListBox1";
      if (before.list_index != from.item) expected.events << "ListBox1";
    }
    // The control pressed takes the focus, as under the mouse.
    expected.focus = from.control;
    QVERIFY2(after == expected, qPrintable(QString("%1 to %2\nafter:    %3\nexpected: %4")
                                               .arg(from.Name(), DragEnd(from).Name(),
                                                    after.Describe(), expected.Describe())));
  }

  QPointingDevice* touch_screen_ = nullptr;
  std::unique_ptr<FormWindowFixture> fixture_;
  QStringList events_;
  ulong clock_ms_ = 1'000'000;
};

QTEST_MAIN(QtTouchTest)
#include "qt_touch_test.moc"
