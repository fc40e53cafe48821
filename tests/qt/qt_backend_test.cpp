// The whole program over the Qt backend, in this process: start-up shows the created form,
// every close path ends the event loop, a timed run ticks on the real loop, and a broken
// layout ends in the error box with exit code 1.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "ui/embedded_layout.h"
#include "ui/unit1.h"

namespace {

// Ten seconds is far beyond any run below, whose timers tick every 10 or 20 ms, so it only comes
// into play when a run hangs.
constexpr int kWatchdogMs = 10000;

// Runs the program as its entry does; `during` runs from the event loop once the window shows.
// Returns the exit code; `watchdog_fired` tells whether the loop had to be ended from outside.
int RunProgram(platform::qt::QtBackend& backend, const std::function<void()>& during,
               bool& watchdog_fired) {
  watchdog_fired = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // The lambda writes to the caller's flag by reference. Exit code 99 differs from the 0 and 1
  // that the tests expect, so a forced end cannot pass for a regular one.
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    watchdog_fired = true;
    QCoreApplication::exit(99);
  });
  watchdog.start(kWatchdogMs);
  // A zero timer fires only when an event loop turns, so `during` can be queued before Form1
  // exists. When start-up fails, the loop that runs it is that of the error box.
  QTimer::singleShot(0, during);
  platform::TApplication Application(backend);
  Application.Initialize();
  Application.CreateForm(Form1);
  // Application goes out of scope on return, so the callers' checks of Form1 and MainWindow() see
  // what is left after the whole program has ended.
  return Application.Run();
}

// Looks the widget up by object name below the main window. The window must still exist, and an
// unknown name gives null, which the two helpers below do not expect.
QWidget* Child(platform::qt::QtBackend& backend, const char* name) {
  return backend.MainWindow()->findChild<QWidget*>(QLatin1String(name));
}

// The cast is unchecked, so `name` must be that of a QLabel.
QString LabelText(platform::qt::QtBackend& backend, const char* name) {
  return static_cast<QLabel*>(Child(backend, name))->text();
}

// Sends a press and release to the middle of the widget, so the click passes through Qt's own
// event handling instead of calling the model's handler.
void Click(platform::qt::QtBackend& backend, const char* name) {
  QWidget* widget = Child(backend, name);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace

// Each test makes its own backend and runs the program once. Values are collected inside the loop
// and compared after RunProgram() returns: the window is gone by then, and a failing QCOMPARE
// inside a lambda would leave only the lambda.
class QtBackendTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutResourcesAreCompiledIn() {
    for (const char* name : {"TFORM1", "TFORM1_WINDOWS"}) {
      const auto text = platform::qt::ReadQtLayoutResource(name);
      QVERIFY(text.has_value());
      QCOMPARE(*text, *EmbeddedLayout(name));
    }
    // A name without a resource, and one that tries to step out of the resource folder, must both
    // give no value instead of some other text.
    QVERIFY(!platform::qt::ReadQtLayoutResource("TFORM2").has_value());
    QVERIFY(!platform::qt::ReadQtLayoutResource("../TFORM1").has_value());
  }

  void startUpShowsTheCreatedForm() {
    platform::qt::QtBackend backend;
    QStringList seen;
    // Starts as true so that the check after the run also fails if the lambda never ran.
    bool armed = true;
    bool fired = false;
    const int code = RunProgram(
        backend,
        [&] {
          QWidget* window = backend.MainWindow();
          seen << window->windowTitle()
               << QString::number(window->width()) + "x" + QString::number(window->height())
               << QString::number(window->isVisible());
          for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"}) {
            seen << LabelText(backend, name);
          }
          armed = backend.EventScheduler().Armed();
          Click(backend, "Button2");
        },
        fired);
    QVERIFY(!fired);
    QCOMPARE(code, 0);
    // Nine entries in the order they were collected: title, size, visibility as "1", then Label1
    // to Label6, of which only the two signs have text.
    const QStringList expected = {"ぽぷらん２", "377x528", "1", "", "＋", "", "＝", "", ""};
    QCOMPARE(seen, expected);
    // No tick is pending before the first timed run: the timer was stopped before the loop ran.
    QVERIFY(!armed);
    // The window went with the loop, before the form.
    QCOMPARE(backend.MainWindow(), nullptr);
    QCOMPARE(Form1, nullptr);
  }

  void everyClosePathEndsTheLoop_data() {
    QTest::addColumn<int>("path");
    QTest::newRow("click on おわる") << 0;
    QTest::newRow("Enter on おわる") << 1;
    QTest::newRow("Space on おわる") << 2;
    QTest::newRow("QWidget::close") << 3;
    QTest::newRow("window system close") << 4;
    QTest::newRow("click on おわる during a timed run") << 5;
  }
  void everyClosePathEndsTheLoop() {
    QFETCH(int, path);
    platform::qt::QtBackend backend;
    bool fired = false;
    int ticks_after_close = 0;
    bool closed = false;
    const int code = RunProgram(
        backend,
        [&] {
          QWidget* window = backend.MainWindow();
          switch (path) {
            case 0:
              Click(backend, "Button2");
              break;
            case 1:
            case 2:
              // The focus is set through the model, because a key, unlike a click, does not bring
              // the focus along.
              Form1->SetFocusedControl(Form1->Button2);
              QTest::keyClick(Child(backend, "Button2"),
                              path == 1 ? Qt::Key_Return : Qt::Key_Space);
              break;
            case 3:
              window->close();
              break;
            case 4:
              // Closes the QWindow beneath the widget, so the request reaches the widget from the
              // platform side rather than through QWidget::close().
              window->windowHandle()->close();
              break;
            case 5: {
              Click(backend, "Button1");
              // A short period instead of the list's shortest pace of 1 s keeps the test quick;
              // the ticks still come from the real scheduler.
              Form1->Timer1->SetInterval(10);
              // The handler is copied and captured by value because this block has ended long
              // before the first tick; the counters are captured by reference and belong to the
              // test function, which outlives the run.
              auto original = Form1->Timer1->OnTimer;
              Form1->Timer1->OnTimer = [&, original](platform::TObject* sender) {
                if (closed) ++ticks_after_close;
                original(sender);
                // True on the third tick: 0＋0＝0, then 0＋1＝ with 2/100 and an empty Label5, then
                // 0＋1＝1. The close thus comes from inside a timer handler, and `closed` is set
                // before the click so that any later tick is counted.
                if (Form1->Label6->Text() == u"2/100" && !Form1->Label5->Text().empty() &&
                    !closed) {
                  closed = true;
                  Click(backend, "Button2");
                }
              };
              break;
            }
          }
        },
        fired);
    QVERIFY(!fired);
    QCOMPARE(code, 0);
    QCOMPARE(ticks_after_close, 0);
    QCOMPARE(backend.MainWindow(), nullptr);
  }

  void timedRunOnTheRealLoop() {
    platform::qt::QtBackend backend;
    QStringList lines;
    bool fired = false;
    const int code = RunProgram(
        backend,
        [&] {
          Click(backend, "Button1");
          lines << LabelText(backend, "Label6");
          // The list's shortest pace is 1 s; 20 ms keeps this short.
          Form1->Timer1->SetInterval(20);
          auto original = Form1->Timer1->OnTimer;
          Form1->Timer1->OnTimer = [&, original](platform::TObject* sender) {
            // The original handler runs first, so each line shows the screen as that tick left it.
            original(sender);
            lines << LabelText(backend, "Label1") + LabelText(backend, "Label2") +
                         LabelText(backend, "Label3") + LabelText(backend, "Label4") +
                         LabelText(backend, "Label5") + " " + LabelText(backend, "Label6");
            // One line from the click plus three ticks make four. A tick after the close would add
            // a fifth and fail the comparison below.
            if (lines.size() == 4) Click(backend, "Button2");
          };
        },
        fired);
    QVERIFY(!fired);
    QCOMPARE(code, 0);
    const QStringList expected = {"1/100", "0＋0＝0 1/100", "0＋1＝ 2/100", "0＋1＝1 2/100"};
    QCOMPARE(lines, expected);
  }

  // An empty `master` stands for a layout that cannot be found. The last row is valid JSON that
  // fails only later, when its handler name is looked up.
  void brokenLayoutEndsWithTheErrorBox_data() {
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not JSON") << "{ \"controls\": ["
                              << "layout TFORM1";
    QTest::newRow("missing") << ""
                             << "TFORM1";
    QTest::newRow("unknown handler") << R"({"events": {"OnCreate": "NoSuchHandler"}})"
                                     << "NoSuchHandler";
  }
  void brokenLayoutEndsWithTheErrorBox() {
    QFETCH(QString, master);
    QFETCH(QString, expected);
    // Only TFORM1 is replaced; any other layout name still gets its real text, so the failure can
    // come from the master layout alone.
    platform::qt::QtBackend backend([master](std::string_view name) -> std::optional<std::string> {
      if (name == "TFORM1" && !master.isEmpty()) return master.toStdString();
      if (name == "TFORM1") return std::nullopt;
      return EmbeddedLayout(name);
    });
    platform::ProgramIdentity identity;
    identity.name = "ぽぷらん２";
    backend.SetIdentity(identity);
    QString title, text;
    bool fired = false;
    // Looks for a visible message box and tries again every 10 ms until there is one. It is a
    // std::function because it must name itself to queue the next try; if no box ever shows, the
    // watchdog ends the run.
    std::function<void()> close_box = [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
          // Title and text are copied before accept(), since the box may be gone once the program
          // goes on.
          title = box->windowTitle();
          text = box->text();
          box->accept();
          return;
        }
      }
      QTimer::singleShot(10, close_box);
    };
    const int code = RunProgram(backend, close_box, fired);
    QVERIFY(!fired);
    QCOMPARE(code, 1);
    // The box shows the one composed text as it is: the sentence, the detail beneath it.
    QCOMPARE(title, QStringLiteral("ぽぷらん２"));
    QVERIFY2(text.startsWith(QStringLiteral("ぽぷらん２を はじめることが できません。\n\n")),
             qPrintable(text));
    QVERIFY2(text.contains(expected), qPrintable(text));
    QCOMPARE(backend.MainWindow(), nullptr);
    QCOMPARE(Form1, nullptr);
  }

  // A damaged style resource ends the start-up as on Windows: the error box, exit code 1.
  void damagedStyleEndsWithTheErrorBox_data() {
    // The first two rows expect only the prefix naming the resource, not the wording of the detail
    // after it. An empty `style` stands for a missing resource.
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cut short") << "{\"style\": \"Linux\", \"font\": {\"fami"
                               << "LINUXSTYLE: ";
    QTest::newRow("no font") << "{\"style\": \"Linux\"}"
                             << "LINUXSTYLE: ";
    QTest::newRow("missing") << ""
                             << "the program file carries no style LINUXSTYLE";
  }
  void damagedStyleEndsWithTheErrorBox() {
    QFETCH(QString, style);
    QFETCH(QString, expected);
    // The first argument, the layout reader, stays empty here; the style reader ignores the name
    // asked for and gives the damaged text each time.
    platform::qt::QtBackend backend({}, [style](std::string_view) -> std::optional<std::string> {
      if (style.isEmpty()) return std::nullopt;
      return style.toStdString();
    });
    platform::ProgramIdentity identity;
    identity.name = "ぽぷらん２";
    backend.SetIdentity(identity);
    QString text;
    bool fired = false;
    std::function<void()> close_box = [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
          text = box->text();
          box->accept();
          return;
        }
      }
      QTimer::singleShot(10, close_box);
    };
    const int code = RunProgram(backend, close_box, fired);
    QVERIFY(!fired);
    QCOMPARE(code, 1);
    QVERIFY2(text.startsWith(QStringLiteral("ぽぷらん２を はじめることが できません。\n\n")),
             qPrintable(text));
    QVERIFY2(text.contains(expected), qPrintable(text));
    QCOMPARE(backend.MainWindow(), nullptr);
  }
};

// Makes the QApplication that the tests share. The .moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(QtBackendTest)
#include "qt_backend_test.moc"
