// Clicks at the device pixels near each control's corners, at the display scale the test runs
// at (QT_SCALE_FACTOR 1, 1.5 or 2, set by the test's environment), delivered to the native window
// as the screen delivers them: the pixel divided by the scale. The first and last device pixel
// inside a control act on it, the pixel just outside does not; each list item takes clicks up to
// its last device row.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <memory>

#include "form_window_fixture.h"
#include "platform/device_scale.h"

using platform::DeviceScale;

class QtHitTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<FormWindowFixture>();
    QCOMPARE(QString::fromStdString(fixture_->BuildError()), QString());
    QVERIFY(fixture_->ShowActive());
    // The buttons count their clicks instead of running the drill (Button2 would close).
    for (auto* button : {Form1->Button1, Form1->Button2, Form1->Button3}) {
      button->OnClick = [this](platform::TObject* sender) { clicked_ = sender; };
    }
    clicked_ = nullptr;
  }
  void cleanup() { fixture_.reset(); }

  void theScaleIsTheEnvironments() {
    const double wanted = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QCOMPARE(fixture_->Window().windowHandle()->devicePixelRatio(), wanted);
  }

  void cornerPixelsActOnTheControl_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5",
          "RadioButton6", "CheckBox1", "Button1", "Button2", "Button3", "ListBox1"}) {
      QTest::newRow(name) << name;
    }
  }
  void cornerPixelsActOnTheControl() {
    QFETCH(QString, name);
    QWidget* widget = fixture_->Widget(name.toLatin1().constData());
    QVERIFY(widget);
    auto* control = Form1->Find<platform::TControl>(name.toStdString());
    // The widget's rectangle as Qt reports it, drawn forward to device pixels.
    const auto r = Scale().ToDeviceRect(widget->geometry().x(), widget->geometry().y(),
                                        widget->geometry().width(), widget->geometry().height());
    const QPoint inside[] = {
        {r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Left, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}};
    for (const QPoint pixel : inside) {
      Prepare(control);
      ClickPixel(pixel);
      QVERIFY2(ActedOn(control), qPrintable(Where(pixel)));
      QCOMPARE(Form1->FocusedControl(), control);
    }
    // One pixel outside each corner, diagonally: the control does not act.
    const QPoint outside[] = {
        {r.Left - 1, r.Top - 1}, {r.Right, r.Top - 1}, {r.Left - 1, r.Bottom}, {r.Right, r.Bottom}};
    for (const QPoint pixel : outside) {
      Prepare(control);
      ClickPixel(pixel);
      QVERIFY2(!ActedOn(control), qPrintable(Where(pixel)));
    }
  }

  void listItemsUpToTheirLastDeviceRow() {
    auto& list = *Form1->ListBox1;
    QWidget* widget = fixture_->Widget("ListBox1");
    const int x = Scale().ToDevice(widget->geometry().center().x());
    for (int i = 0; i < 5; ++i) {
      const auto item = Scale().ToDeviceRect(list.ItemRect(i));
      for (const int row : {item.Top, item.Bottom - 1}) {
        list.SetItemIndex(i == 0 ? 4 : 0);
        ClickPixel({x, row});
        QVERIFY2(
            list.ItemIndex() == i,
            qPrintable(
                QString("item %1: %2 at device row %3").arg(i).arg(list.ItemIndex()).arg(row)));
      }
    }
    // Below the last item: empty space, nothing changes.
    list.SetItemIndex(2);
    ClickPixel({x, Scale().ToDevice(list.ItemRect(5).Y)});
    QCOMPARE(list.ItemIndex(), 2);
  }

 private:
  DeviceScale Scale() const {
    return DeviceScale(fixture_->Window().windowHandle()->devicePixelRatio());
  }

  // A press and a release at a device pixel of the client area, as the window system reports
  // them: in logical units, the pixel divided by the scale.
  void ClickPixel(QPoint pixel) {
    QWindow* window = fixture_->Window().windowHandle();
    const double s = Scale().PixelsPerUnit();
    const QPointF at(pixel.x() / s, pixel.y() / s);
    const QPointF global = at + QPointF(fixture_->Window().mapToGlobal(QPoint(0, 0)));
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
  }

  // Puts the control where a click on it must change something, and the focus elsewhere.
  void Prepare(platform::TControl* control) {
    clicked_ = nullptr;
    Form1->SetFocusedControl(control == Form1->Button2 ? Form1->Button3 : Form1->Button2);
    if (auto* radio = dynamic_cast<platform::TRadioButton*>(control)) {
      (radio == Form1->RadioButton1 ? Form1->RadioButton2 : Form1->RadioButton1)
          ->SetIsChecked(true);
    }
    if (control == Form1->CheckBox1) Form1->CheckBox1->SetIsChecked(false);
  }

  bool ActedOn(platform::TControl* control) const {
    if (auto* radio = dynamic_cast<platform::TRadioButton*>(control)) return radio->IsChecked();
    if (control == Form1->CheckBox1) return Form1->CheckBox1->IsChecked();
    if (control == Form1->ListBox1) return Form1->FocusedControl() == control;
    return clicked_ == control;
  }

  QString Where(QPoint pixel) const {
    return QString("device pixel %1,%2 at scale %3")
        .arg(pixel.x())
        .arg(pixel.y())
        .arg(Scale().PixelsPerUnit());
  }

  std::unique_ptr<FormWindowFixture> fixture_;
  platform::TObject* clicked_ = nullptr;
};

QTEST_MAIN(QtHitTest)
#include "qt_hit_test.moc"
