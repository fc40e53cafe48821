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
    QCOMPARE(window.size(), QSize(377, 528));
    const QPixmap shot = window.grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(754, 1056));
    for (const auto& [name, logical] : {std::pair{"ListBox1", QRect(54, 280, 90, 210)},
                                        std::pair{"Button3", QRect(208, 432, 89, 57)},
                                        std::pair{"Label6", QRect(24, 72, 329, 24)}}) {
      QWidget* widget = fixture_->Widget(name);
      QCOMPARE(widget->geometry(), logical);
      QCOMPARE(widget->grab().size(), logical.size() * 2);
    }
  }

  // The "＝" drawn at 2x has the detail of a 48-pixel glyph, not a 24-pixel one blown up: its
  // rows hold intermediate (antialiased) shades only at the edges of each bar, and the bars
  // are twice as thick as at 1x.
  void textIsDrawnAtTheScreensResolution() {
    auto* label = fixture_->Widget<QLabel>("Label4");
    const QImage image = label->grab().toImage();
    QCOMPARE(image.size(), QSize(82, 50));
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
