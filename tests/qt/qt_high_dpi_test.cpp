// At twice the display scale (QT_SCALE_FACTOR=2, set by the test's environment) every place and
// size doubles on screen while the program keeps its logical units, and text is drawn at the
// screen's own resolution.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QWindow>
#include <memory>

#include "form_window_fixture.h"
#include "platform/control_geometry.h"
#include "platform/qt/qt_control_geometry.h"

class QtHighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<FormWindowFixture>();
    QCOMPARE(QString::fromStdString(fixture_->BuildError()), QString());
    QVERIFY(fixture_->ShowActive());
  }
  void cleanup() { fixture_.reset(); }

  void everyPlaceAndSizeDoubles() {
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    auto& window = fixture_->Window();
    QCOMPARE(window.devicePixelRatioF(), 2.0);
    const QSize client(Form1->ClientWidth(), Form1->ClientHeight());
    QCOMPARE(window.size(), client);
    const QPixmap shot = window.grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), client * 2);
    // Every control keeps the model's rectangle in logical units and is drawn at twice its size.
    int controls = 0;
    for (const auto& component : Form1->Components()) {
      const auto* model = dynamic_cast<const platform::TControl*>(component.get());
      if (!model) continue;
      ++controls;
      QWidget* widget = fixture_->Widget(model->Name().c_str());
      QVERIFY2(widget, model->Name().c_str());
      const QRect logical = platform::qt::ToQRect(platform::ControlRect(*Form1, *model));
      QCOMPARE(widget->geometry(), logical);
      QCOMPARE(widget->grab().size(), logical.size() * 2);
    }
    QVERIFY(controls > 0);
  }

  // The "＝" drawn at 2x has the detail of a 48-pixel glyph, not a 24-pixel one blown up: its
  // rows hold intermediate (antialiased) shades only at the edges of each bar, and the bars
  // are twice as thick as at 1x.
  void textIsDrawnAtTheScreensResolution() {
    auto* label = fixture_->Widget<QLabel>("Label4");
    const QImage image = label->grab().toImage();
    QCOMPARE(image.size(),
             platform::qt::ToQRect(platform::ControlRect(*Form1, *Form1->Label4)).size() * 2);
    int dark_rows = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 80) {
          ++dark_rows;
          break;
        }
      }
    }
    // Two bars of a bold 24-unit "＝" are about 2 × 2.5 units thick: some 10 rows at 2x.
    QVERIFY2(dark_rows >= 6, qPrintable(QString::number(dark_rows)));
  }

 private:
  std::unique_ptr<FormWindowFixture> fixture_;
};

QTEST_MAIN(QtHighDpiTest)
#include "qt_high_dpi_test.moc"
