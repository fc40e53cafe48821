// The main window on Qt: every control in its place with its text and font, the first screen,
// mouse and keyboard input through real Qt events, a drill run through the window, and what
// assistive technology is told.
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/drill_state.h"
#include "form_window_fixture.h"
#include "platform/control_geometry.h"
#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

using namespace std::chrono_literals;

namespace {

// Anything that is neither a label nor a button gives an empty string, which is why ListBox1 has
// an empty text in the table of controlPlaceAndText().
QString Text(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  return {};
}

// The width the style leaves for a radio button's or check box's text at a given size.
double TextRoom(QAbstractButton* button, QSize size) {
  // The style is asked for its contents rectangle with an option filled in from the widget itself,
  // so the mark's size and the spacing of the running style are already taken off the result.
  QStyleOptionButton option;
  option.initFrom(button);
  option.rect = QRect(QPoint(0, 0), size);
  option.text = button->text();
  // Anything that is not a radio button is measured as a check box, so callers must pass one of
  // these two kinds and no push button.
  const bool radio = qobject_cast<QRadioButton*>(button);
  return button->style()
      ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                       &option, button)
      .width();
}

// How many of a widget's pixels are exactly `color`: the cores of its text's strokes.
int PixelsOf(QWidget& widget, const QColor& color) {
  // The format drops transparency, so both sides compare as opaque colours. Blended pixels at the
  // edges of strokes do not match, so a count above 0 proves the colour was used, and callers
  // never rely on the exact number.
  const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (QColor(image.pixel(x, y)).rgb() == color.rgb()) ++count;
    }
  }
  return count;
}

// Wraps a control's change or click handler to log each event with what the drill then shows.
struct EventLog {
  QStringList entries;
  // An empty slot is allowed: the event is then only logged. The new handler keeps a pointer to
  // this log, so the log must outlive every event of the wrapped control.
  void Wrap(platform::TNotifyEvent& slot, const std::string& name) {
    // The old handler is copied into the lambda before the slot is overwritten, and it runs before
    // the entry is made. An entry such as "RadioButton3 ー 100" therefore gives the sign and
    // problem count after the handler's work.
    slot = [this, name, original = slot](platform::TObject* sender) {
      if (original) original(sender);
      entries << QString::fromStdString(name + " " + platform::Utf16ToUtf8(Form1->Label2->Text()) +
                                        " " + std::to_string(ProblemCount));
    };
  }
};

}  // namespace

// Every test works on a fresh window, built in init() and torn down in cleanup(). Input goes in as
// Qt events at points in window coordinates, and the results are read from both sides: the widgets
// and the models under Form1.
class QtFormWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and again for each data row, so no row sees what
  // an earlier one changed. If a check fails here, the test function itself is skipped.
  void init() {
    fixture_ = std::make_unique<FormWindowFixture>();
    // Comparing with an empty string, instead of testing for one, prints the build error in the
    // test's output.
    QCOMPARE(QString::fromStdString(fixture_->BuildError()), QString());
    QVERIFY(fixture_->ShowActive());
  }
  void cleanup() { fixture_.reset(); }

  void window() {
    auto& w = fixture_->Window();
    QCOMPARE(w.windowTitle(), QStringLiteral("ぽぷらん２"));
    const QSize client(Form1->ClientWidth(), Form1->ClientHeight());
    QCOMPARE(w.size(), client);
    // The limits lie on both sides of the start size, so the window can be made smaller and
    // larger, as the two resizes below do.
    QVERIFY(w.minimumWidth() < client.width() && w.maximumWidth() > client.width());
    // Resizing lays nothing out again: every control stays where it was.
    QWidget* list = fixture_->Widget("ListBox1");
    QWidget* label = fixture_->Widget("Label5");
    const QRect list_before = list->geometry(), label_before = label->geometry();
    w.resize(200, 300);
    // Lets pending events run, so that a layout triggered by the resize would have happened before
    // the geometry is compared.
    QTest::qWait(0);
    QCOMPARE(list->geometry(), list_before);
    w.resize(800, 900);
    QTest::qWait(0);
    QCOMPARE(label->geometry(), label_before);
  }

  // One row per visible control. The object name serves to find both the widget and the model, so
  // the two must carry the same name.
  void controlPlaceAndText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Labels show what FormCreate leaves: only the sign and the equals sign.
    QTest::newRow("RadioButton1") << "RadioButton1"
                                  << "たしざん１けた＋１けた";
    QTest::newRow("RadioButton2") << "RadioButton2"
                                  << "たしざん２けた＋１けた";
    QTest::newRow("RadioButton3") << "RadioButton3"
                                  << "やさしいひきざん";
    QTest::newRow("RadioButton4") << "RadioButton4"
                                  << "ひきざん１けたをひく";
    QTest::newRow("RadioButton5") << "RadioButton5"
                                  << "九九";
    QTest::newRow("RadioButton6") << "RadioButton6"
                                  << "九九のはんたい";
    QTest::newRow("Button1") << "Button1"
                             << "タイマーで";
    QTest::newRow("Button2") << "Button2"
                             << "おわる";
    QTest::newRow("Button3") << "Button3"
                             << "ひとつずつ";
    QTest::newRow("Label1") << "Label1"
                            << "";
    QTest::newRow("Label2") << "Label2"
                            << "＋";
    QTest::newRow("Label3") << "Label3"
                            << "";
    QTest::newRow("Label4") << "Label4"
                            << "＝";
    QTest::newRow("Label5") << "Label5"
                            << "";
    QTest::newRow("Label6") << "Label6"
                            << "";
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "ばらばらのならびでだす";
    QTest::newRow("ListBox1") << "ListBox1"
                              << "";
  }
  void controlPlaceAndText() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* widget = fixture_->Widget(name.toLatin1().constData());
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QCOMPARE(Text(widget), text);
    const auto* model = Form1->Find<platform::TControl>(name.toStdString());
    QVERIFY(model);
    // Where the model places it, and the rectangle assistive technology reads, in the client
    // area.
    const QRect placed = platform::qt::ToQRect(platform::ControlRect(*Form1, *model));
    QCOMPARE(widget->geometry(), placed);
    // Assistive technology gets screen coordinates; taking off the window's own screen origin
    // brings the rectangle back into the client area.
    const QRect read = QAccessible::queryAccessibleInterface(widget)->rect().translated(
        -fixture_->Window().mapToGlobal(QPoint(0, 0)));
    QCOMPARE(read, placed);
    // At its layout place; only a marked text may widen it, to the right.
    const QRect layout = platform::qt::ToQRect(model->ScaledBounds());
    QCOMPARE(placed.topLeft(), layout.topLeft());
    QCOMPARE(placed.height(), layout.height());
    auto* marked = qobject_cast<QAbstractButton*>(widget);
    // Push buttons are QAbstractButtons too and have to be ruled out by hand. What passes this
    // point is a radio button or a check box, the only kinds whose text may widen them.
    if (!marked || qobject_cast<QPushButton*>(widget)) {
      QCOMPARE(placed, layout);
      return;
    }
    QVERIFY(placed.width() >= layout.width());
    // Never trimmed: the style lays the whole text out after the mark. And, where widened, no
    // further than the text needs: what is left is at most the spare and the rounding up to a
    // whole unit.
    const double advance = QFontMetricsF(widget->font()).horizontalAdvance(text);
    const double room = TextRoom(marked, placed.size());
    QVERIFY2(advance <= room, qPrintable(QString("%1 > %2").arg(advance).arg(room)));
    // A control kept at its layout width may have plenty of room left, as with a short text like
    // 九九, so the upper limit applies only to widened ones.
    if (placed.width() > layout.width()) {
      QVERIFY2(room - advance <= platform::kTextSpare + 1,
               qPrintable(QString("%1 left after %2").arg(room - advance).arg(advance)));
    }
  }

  // No control crosses another, nor the client area's edge, however far its text widened it.
  void controlsStayApartInsideTheClientArea() {
    const QRect client = fixture_->Window().rect();
    QList<QWidget*> controls;
    for (const auto& component : Form1->Components()) {
      // Form1 also owns components that are no controls and have no widget; these are passed over.
      if (!dynamic_cast<const platform::TControl*>(component.get())) continue;
      QWidget* widget = fixture_->Widget(component->Name().c_str());
      QVERIFY2(widget, component->Name().c_str());
      controls << widget;
    }
    for (QWidget* widget : controls) {
      QVERIFY2(client.contains(widget->geometry()), qPrintable(widget->objectName()));
      // Every control is compared with every other, and with itself left out, since a rectangle
      // always intersects itself. QRect works in whole pixels, so controls that merely touch do
      // not count as crossing.
      for (QWidget* other : controls) {
        QVERIFY2(other == widget || !widget->geometry().intersects(other->geometry()),
                 qPrintable(widget->objectName() + " over " + other->objectName()));
      }
    }
  }

  void listItems() {
    auto* list = fixture_->Widget<QListWidget>("ListBox1");
    const QStringList expected = {"１びょうおき", "２びょうおき", "３びょうおき", "４びょうおき",
                                  "５びょうおき"};
    QCOMPARE(list->count(), expected.size());
    for (int i = 0; i < list->count(); ++i) {
      QCOMPARE(list->item(i)->text(), expected[i]);
      // Each item's row where the model puts it.
      const QRect row = platform::qt::ToQRect(Form1->ListBox1->ItemRect(i));
      // visualItemRect() is relative to the list's viewport, so the corner is mapped to the window
      // before it is compared with the model's row. Height and top-left corner are compared, the
      // width is not.
      QCOMPARE(list->visualItemRect(list->item(i)).height(), row.height());
      QCOMPARE(list->viewport()->mapTo(&fixture_->Window(),
                                       list->visualItemRect(list->item(i)).topLeft()),
               row.topLeft());
    }
  }

  // A `pixelSize` of 0 marks the push buttons, which take their size from the application's font
  // instead of the layout.
  void fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");  // 0: the style's
    QTest::addColumn<bool>("bold");
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
      QTest::newRow(label) << label << 24 << true;
    }
    QTest::newRow("Label6") << "Label6" << 20 << true;
    for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                              "RadioButton5", "RadioButton6"}) {
      QTest::newRow(radio) << radio << 14 << false;
    }
    QTest::newRow("CheckBox1") << "CheckBox1" << 14 << false;
    for (const char* button : {"Button1", "Button2", "Button3"}) {
      QTest::newRow(button) << button << 0 << false;
    }
  }
  void fonts() {
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    const QFont font = fixture_->Widget(name.toLatin1().constData())->font();
    if (pixelSize) {
      QCOMPARE(font.pixelSize(), pixelSize);
    } else {
      // A QFont keeps either a pixel or a point size and reports -1 for the other. Comparing both
      // shows that the button has the application's size in the same unit.
      QCOMPARE(font.pixelSize(), QApplication::font().pixelSize());
      QCOMPARE(font.pointSizeF(), QApplication::font().pointSizeF());
    }
    QCOMPARE(font.bold(), bold);
    QVERIFY(!font.italic());
    // The desktop's family first, then the face for Japanese text of the program's style data.
    QCOMPARE(font.families().value(0), platform::qt::StyleFont().families().value(0));
    QVERIFY(font.families().contains(QStringLiteral("Noto Sans CJK JP")));
  }

  void textSettings() {
    auto* check = fixture_->Widget<QCheckBox>("CheckBox1");
    QCOMPARE(check->palette().color(QPalette::Active, QPalette::WindowText),
             QColor(0x8A, 0x2B, 0xE2));
    // The counterpart to the check above: a control without a colour of its own must not pick up
    // the one of CheckBox1.
    QVERIFY(fixture_->Widget("RadioButton1")->palette().color(QPalette::WindowText) !=
            QColor(0x8A, 0x2B, 0xE2));
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"}) {
      auto* label = fixture_->Widget<QLabel>(name);
      QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
      QVERIFY(label->wordWrap());
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      // childAt() passes over widgets with this attribute, which is why the lookup at the label's
      // centre below finds no child.
      QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
      // Clicks land on the window, not on the label.
      QCOMPARE(fixture_->Window().childAt(label->geometry().center()), nullptr);
    }
  }

  // With high contrast on, CheckBox1's own blue-violet gives way to the system's text colour,
  // like every other text; it comes back when high contrast goes off.
  void highContrastGivesEveryTextTheSystemsColour() {
    auto* check = fixture_->Widget<QCheckBox>("CheckBox1");
    const QColor violet(0x8A, 0x2B, 0xE2);
    // Read before high contrast is switched on. If it equalled the control's own colour, the
    // comparisons below would hold without any switch, so the next line rules that out.
    const QColor system = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    QVERIFY(system != violet);
    fixture_->Window().SetHighContrast(true);
    QCOMPARE(check->palette().color(QPalette::Active, QPalette::WindowText), system);
    // One control of each other kind, so that none keeps a colour of its own while high contrast
    // is on.
    for (const char* name : {"RadioButton1", "Button1", "Label6", "ListBox1"}) {
      QCOMPARE(fixture_->Widget(name)->palette().color(QPalette::Active, QPalette::WindowText),
               system);
    }
    fixture_->Window().SetHighContrast(false);
    QCOMPARE(check->palette().color(QPalette::Active, QPalette::WindowText), violet);
  }

  // Every kind of control draws its text in the colour the models' rule gives: its own where
  // it sets one (in the layout, as CheckBox1's blue-violet, or as any control could), else the
  // style's, the program's style data's from the start. Read back from the widget's pixels, so
  // a widget that drew its text with a palette role left unset would show.
  void textColours_data() {
    // One row for each kind of control, as each kind draws its text by a different route in Qt.
    // Only CheckBox1 brings its own colour from the layout.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownInLayout");
    QTest::newRow("label") << "Label4" << false;
    QTest::newRow("button") << "Button1" << false;
    QTest::newRow("radio button") << "RadioButton1" << false;
    QTest::newRow("check box") << "CheckBox1" << true;
    QTest::newRow("list") << "ListBox1" << false;
  }
  void textColours() {
    QFETCH(QString, name);
    QFETCH(bool, ownInLayout);
    const QByteArray control = name.toLatin1();
    const QColor violet(0x8A, 0x2B, 0xE2);
    const QColor style_color(0x1F, 0x7A, 0x3D);
    const QColor own_color(0xB0, 0x30, 0x6A);
    // An invalid QColor stands for "the layout sets none" and switches off the last check of the
    // test.
    const QColor layout_color = ownInLayout ? violet : QColor();

    // From the start: the layout's own colour, else the program's style data's.
    QWidget* widget = fixture_->Widget(control.constData());
    QVERIFY(widget);
    const auto program_style = platform::qt::StyleTextColor();
    QVERIFY(program_style.has_value());
    QCOMPARE(widget->palette().color(QPalette::Active, QPalette::WindowText),
             ownInLayout ? violet : QColor::fromRgba(*program_style));
    // The attribute is set only when a palette was given to the widget itself, so this tells a
    // colour set on purpose from one merely inherited.
    QVERIFY(widget->testAttribute(Qt::WA_SetPalette));

    // Another style colour: every text that leaves its colour to the style takes it.
    fixture_->Window().SetStyleTextColor(style_color.rgba());
    const QColor shown = ownInLayout ? violet : style_color;
    QVERIFY2(PixelsOf(*widget, shown) > 0, "the text is not in its colour");
    // With a colour of its own the check box must not show the style's colour in even one pixel.
    if (ownInLayout) QCOMPARE(PixelsOf(*widget, style_color), 0);

    // A colour of the control's own, given before the window is made, wins over the style's.
    fixture_ = std::make_unique<FormWindowFixture>([&] {
      auto* model = dynamic_cast<platform::TControl*>(Form1->FindComponent(control.toStdString()));
      // Inside the lambda a failed check returns only from the lambda, though the failure is still
      // recorded.
      QVERIFY(model);
      platform::TTextSettings& settings = model->TextSettings();
      // The colour counts as the style's while this bit is set, so it must be cleared for
      // FontColor to take effect. The cast is needed because ~ widens the value to int.
      settings.StyledSettings &= static_cast<std::uint8_t>(~platform::kStyledFontColor);
      settings.FontColor = own_color.rgba();
    });
    // init() showed only the first window; this new one has to be shown and made active again
    // before its pixels are read.
    QVERIFY(fixture_->ShowActive());
    fixture_->Window().SetStyleTextColor(style_color.rgba());
    // The widget belonged to the window that was just replaced, so it must be looked up again.
    widget = fixture_->Widget(control.constData());
    QVERIFY2(PixelsOf(*widget, own_color) > 0, "the text is not in the control's own colour");
    QCOMPARE(PixelsOf(*widget, style_color), 0);
    // For CheckBox1 this makes sure that the new colour replaced the blue-violet of the layout
    // everywhere and did not just join it.
    if (layout_color.isValid()) QCOMPARE(PixelsOf(*widget, layout_color), 0);
  }

  // The list starts no focus effect while its model says so (the layout does), and shows the
  // style's once the model allows it.
  void listFocusEffectFollowsTheModel() {
    auto* list = fixture_->Widget<QListWidget>("ListBox1");
    // The focus starts on RadioButton1, and nine Tabs pass five radio buttons and three buttons
    // before they reach the list.
    for (int i = 0; i < 9; ++i) fixture_->Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY(Form1->ListBox1->DisableFocusEffect());
    const QImage focused = list->grab().toImage();
    fixture_->Key(Qt::Key_Tab);
    QCOMPARE(Form1->FocusedControl(), Form1->CheckBox1);
    // Taken with the same item selected, so the focus is the only thing that differs between the
    // two images.
    const QImage unfocused = list->grab().toImage();
    QCOMPARE(focused, unfocused);
    Form1->ListBox1->SetDisableFocusEffect(false);
    fixture_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), list);
    // The image is taken before the model is set back, and the comparison comes last, so a failure
    // does not leave the effect switched on.
    const QImage with_effect = list->grab().toImage();
    Form1->ListBox1->SetDisableFocusEffect(true);
    QVERIFY(with_effect != unfocused);
  }

  // Which widget takes the focus is the model's CanFocus(), not the widget's class.
  void focusPolicyFollowsTheModel() {
    for (const auto& component : Form1->Components()) {
      auto* control = dynamic_cast<platform::TControl*>(component.get());
      if (!control) continue;
      QWidget* widget = fixture_->Widget(control->Name().c_str());
      QVERIFY(widget);
      // Never on a click: the form says which press focuses.
      QVERIFY2(!(widget->focusPolicy() & Qt::ClickFocus), control->Name().c_str());
      // Qt takes the Tab bit from an unchecked auto-exclusive radio button (the form moves the
      // focus on Tab itself); every other widget has it as the model says.
      const auto* radio = qobject_cast<QRadioButton*>(widget);
      if (radio && !radio->isChecked()) continue;
      // Compared for equality, so a policy with further bits, such as wheel focus, fails too.
      QVERIFY2(widget->focusPolicy() == (control->CanFocus() ? Qt::TabFocus : Qt::NoFocus),
               control->Name().c_str());
    }
  }

  void firstScreen() {
    for (const char* name : {"Label1", "Label3", "Label5", "Label6"}) {
      QCOMPARE(fixture_->Widget<QLabel>(name)->text(), QString());
    }
    QCOMPARE(fixture_->Widget<QLabel>("Label2")->text(), QStringLiteral("＋"));
    QCOMPARE(fixture_->Widget<QLabel>("Label4")->text(), QStringLiteral("＝"));
    QVERIFY(fixture_->Widget<QRadioButton>("RadioButton1")->isChecked());
    for (const char* name :
         {"RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5", "RadioButton6"}) {
      QVERIFY(!fixture_->Widget<QRadioButton>(name)->isChecked());
    }
    QVERIFY(!fixture_->Widget<QCheckBox>("CheckBox1")->isChecked());
    auto* list = fixture_->Widget<QListWidget>("ListBox1");
    // The current row and the selection are separate states in a QListWidget; both have to point
    // to the first item.
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(list->item(0)->isSelected());
    QVERIFY(!Form1->Timer1->Enabled());
    // Besides the timer being off in the model, nothing may wait in the scheduler.
    QCOMPARE(fixture_->EventScheduler().PendingCount(), 0u);
    // The window's activation gave the focus to the first control, and the model knows it.
    QCOMPARE(QApplication::focusWidget(), fixture_->Widget("RadioButton1"));
    QCOMPARE(Form1->FocusedControl(), Form1->RadioButton1);
  }

  void radioClickFiresBothChangesForTheNewKind() {
    // Both buttons are logged, as one click changes two of them: the one that gains the check and
    // the one that loses it.
    EventLog log;
    log.Wrap(Form1->RadioButton1->OnChange, "RadioButton1");
    log.Wrap(Form1->RadioButton3->OnChange, "RadioButton3");
    fixture_->ClickAt({92, 169});  // on RadioButton3's text
    // Even the first entry, from the button that loses its check, shows the sign of the new kind.
    // The new check is thus in place before either handler runs.
    const QStringList expected = {"RadioButton1 ー 100", "RadioButton3 ー 100"};
    QCOMPARE(log.entries, expected);
    QVERIFY(fixture_->Widget<QRadioButton>("RadioButton3")->isChecked());
    QVERIFY(!fixture_->Widget<QRadioButton>("RadioButton1")->isChecked());
    QCOMPARE(Form1->FocusedControl(), Form1->RadioButton3);
    // The checked one ignores a click: no event, no rebuild.
    fixture_->ClickAt({92, 169});
    QCOMPARE(log.entries.size(), 2);
    QVERIFY(fixture_->Widget<QRadioButton>("RadioButton3")->isChecked());
  }

  void radioClickChoosesTheSet_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("count");
    // The plus here is the half-width character, unlike the full-width ＋ of the first screen, so
    // the comparison also tells the two apart.
    QTest::newRow("RadioButton2") << QPoint(210, 129) << "+" << 900;
    QTest::newRow("RadioButton4") << QPoint(280, 169) << "ー" << 900;
    QTest::newRow("RadioButton5") << QPoint(30, 209) << "×" << 100;
    // The text 九九 ends well before this point; the whole area of the control takes the click, down
    // to its corner in the next row.
    QTest::newRow("RadioButton5 right of its short text") << QPoint(130, 209) << "×" << 100;
    QTest::newRow("RadioButton5 bottom-right corner") << QPoint(143, 218) << "×" << 100;
    QTest::newRow("RadioButton6") << QPoint(300, 209) << "÷" << 90;
  }
  void radioClickChoosesTheSet() {
    QFETCH(QPoint, at);
    QFETCH(QString, sign);
    QFETCH(int, count);
    fixture_->ClickAt(at);
    QCOMPARE(fixture_->Widget<QLabel>("Label2")->text(), sign);
    QCOMPARE(ProblemCount, count);
  }

  void checkBoxClickTogglesAndRebuilds() {
    // Only changes are logged, so the three clicks, which tick, untick and tick again, must give
    // exactly three entries.
    EventLog log;
    log.Wrap(Form1->CheckBox1->OnChange, "CheckBox1");
    auto* check = fixture_->Widget<QCheckBox>("CheckBox1");
    fixture_->ClickAt({150, 249});
    QVERIFY(check->isChecked());
    QVERIFY(Form1->CheckBox1->IsChecked());
    fixture_->ClickAt({150, 249});
    QVERIFY(!check->isChecked());
    // Far right of the text, still inside the control.
    fixture_->ClickAt({290, 249});
    QVERIFY(Form1->CheckBox1->IsChecked());
    QCOMPARE(log.entries.size(), 3);
  }

  // Item k covers Y 284 + 38k to 322 + 38k: the list and its items are twice their layout
  // height, and the model's hit test decides.
  void listClick_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("changes");
    // The row follows from the formula above: (450 - 284) / 38 is 4.4, so index 4. In the same way
    // 330 gives 1 and 380 gives 2.
    QTest::newRow("fifth item at Y 450") << 450 << Qt::KeyboardModifiers() << 4 << 1;
    QTest::newRow("second item") << 330 << Qt::KeyboardModifiers() << 1 << 1;
    QTest::newRow("third item, Ctrl held")
        << 380 << Qt::KeyboardModifiers(Qt::ControlModifier) << 2 << 1;
    // In Qt's item views Ctrl can take the selection off a row; here the row must stay selected
    // and no change may be reported.
    QTest::newRow("selected item, Ctrl held")
        << 300 << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("selected item") << 290 << Qt::KeyboardModifiers() << 0 << 0;
    // The five items end at 284 + 5 * 38 = 474, so 480 lies below the last one, and 281 lies above
    // the first. Such clicks leave item 0 selected.
    QTest::newRow("empty space below the items") << 480 << Qt::KeyboardModifiers() << 0 << 0;
    QTest::newRow("bottom frame") << 488 << Qt::KeyboardModifiers() << 0 << 0;
    QTest::newRow("top frame") << 281 << Qt::KeyboardModifiers() << 0 << 0;
  }
  void listClick() {
    QFETCH(int, y);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(int, selected);
    QFETCH(int, changes);
    EventLog log;
    log.Wrap(Form1->ListBox1->OnChange, "ListBox1");
    auto* list = fixture_->Widget<QListWidget>("ListBox1");
    // Three points across the width of the same row. Only the first click can change the
    // selection, so `changes` is at most 1 for all three together.
    for (int x : {56, 99, 141}) {
      fixture_->ClickAt({x, y}, mods);
      QCOMPARE(Form1->ListBox1->ItemIndex(), selected);
      QCOMPARE(list->currentRow(), selected);
      QCOMPARE(list->selectedItems().size(), 1);
      QVERIFY(list->item(selected)->isSelected());
      // The timer's interval follows the selection at once: index 0 gives 1000 ms, index 4 gives
      // 5000 ms.
      QCOMPARE(Form1->Timer1->Interval(), static_cast<std::uint32_t>(1000 * (selected + 1)));
    }
    QCOMPARE(log.entries.size(), changes);
    // Holds for every row, so a click on the frame or the empty space focuses the list even though
    // it selects nothing.
    QCOMPARE(Form1->FocusedControl(), Form1->ListBox1);
  }

  void tabVisitsTheControlsInOrder() {
    // Eleven steps lead once round all controls that take the focus, from RadioButton1 back to
    // itself. Other tests count their Tabs by this order: 7 to Button2, 8 to Button3, 9 to
    // ListBox1.
    const QStringList order = {"RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5",
                               "RadioButton6", "Button1",      "Button2",      "Button3",
                               "ListBox1",     "CheckBox1",    "RadioButton1"};
    for (const QString& name : order) {
      fixture_->Key(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), name);
      QCOMPARE(QString::fromStdString(Form1->FocusedControl()->Name()), name);
    }
    // Going back from the first control wraps to the last one; several tests use this as the short
    // way to CheckBox1.
    fixture_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CheckBox1"));
    QCOMPARE(Form1->FocusedControl(), Form1->CheckBox1);
  }

  void clickMovesTheModelFocus() {
    fixture_->ClickAt({252, 460});  // Button3
    // Qt and the model each keep a focus of their own, and a click has to move both.
    QCOMPARE(QApplication::focusWidget(), fixture_->Widget("Button3"));
    QCOMPARE(Form1->FocusedControl(), Form1->Button3);
  }

  // A press and release of each mouse button on each kind of control, at a point inside it:
  // only the left button focuses the control and acts (checks, ticks, clicks, selects); Qt
  // would focus a widget on a press of any button.
  void onlyALeftPressFocusesAndActs_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    // Five controls by three mouse buttons make 15 rows, named like "CheckBox1 right".
    for (const auto& [name, at] :
         {std::pair{"RadioButton3", QPoint(40, 169)}, std::pair{"CheckBox1", QPoint(100, 249)},
          std::pair{"Button3", QPoint(252, 460)}, std::pair{"Button2", QPoint(252, 300)},
          std::pair{"ListBox1", QPoint(99, 450)}}) {
      for (const auto& [button_name, button] :
           {std::pair{"left", Qt::LeftButton}, std::pair{"right", Qt::RightButton},
            std::pair{"middle", Qt::MiddleButton}}) {
        QTest::newRow(QByteArray(name).append(' ').append(button_name).constData())
            << QString::fromLatin1(name) << at << int(button);
      }
    }
  }
  void onlyALeftPressFocusesAndActs() {
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    const bool left = button == Qt::LeftButton;
    // RadioButton1 holds the focus from the start and is not among the tested controls, so a focus
    // that stays there means the press moved nothing.
    QCOMPARE(Form1->FocusedControl(), Form1->RadioButton1);
    // A press goes to the innermost widget at that point, which for a list can be its viewport
    // rather than the list. The point is then mapped into that widget's own coordinates.
    QWidget* target = fixture_->Window().childAt(at);
    QVERIFY(target);
    const QPoint local = target->mapFrom(&fixture_->Window(), at);
    QTest::mousePress(target, Qt::MouseButton(button), {}, local);
    QTest::mouseRelease(target, Qt::MouseButton(button), {}, local);
    QCOMPARE(QString::fromStdString(Form1->FocusedControl()->Name()),
             left ? control : QStringLiteral("RadioButton1"));
    QCOMPARE(QApplication::focusWidget()->objectName(),
             left ? control : QStringLiteral("RadioButton1"));
    // For each control, a sign that it acted which does not hold beforehand. Comparing it with
    // `left` demands the action for the left button and forbids it for the other two.
    const std::map<QString, std::function<bool()>> acted = {
        {"RadioButton3", [] { return Form1->RadioButton3->IsChecked(); }},
        {"CheckBox1", [] { return Form1->CheckBox1->IsChecked(); }},
        {"Button3", [] { return Form1->Label6->Text() == u"1/100"; }},
        {"Button2", [] { return Form1->Closing(); }},
        {"ListBox1", [] { return Form1->ListBox1->ItemIndex() == 4; }}};
    QCOMPARE(acted.at(control)(), left);
    // Whichever button was used, widget and model must agree: a widget that handled the press on
    // its own would now differ from its model.
    QCOMPARE(fixture_->Widget<QAbstractButton>("RadioButton3")->isChecked(),
             Form1->RadioButton3->IsChecked());
    QCOMPARE(fixture_->Widget<QAbstractButton>("CheckBox1")->isChecked(),
             Form1->CheckBox1->IsChecked());
    QCOMPARE(fixture_->Widget<QListWidget>("ListBox1")->currentRow(), Form1->ListBox1->ItemIndex());
  }

  void spaceOnRadioButtons() {
    EventLog log;
    log.Wrap(Form1->RadioButton1->OnChange, "RadioButton1");
    log.Wrap(Form1->RadioButton4->OnChange, "RadioButton4");
    fixture_->Key(Qt::Key_Space);  // RadioButton1, already checked: nothing
    QVERIFY(log.entries.isEmpty());
    // Tab only moves the focus and checks nothing: the log below holds just the two entries caused
    // by the space bar.
    for (int i = 0; i < 3; ++i) fixture_->Key(Qt::Key_Tab);
    QCOMPARE(Form1->FocusedControl(), Form1->RadioButton4);
    fixture_->Key(Qt::Key_Space);
    const QStringList expected = {"RadioButton1 ー 900", "RadioButton4 ー 900"};
    QCOMPARE(log.entries, expected);
    QVERIFY(fixture_->Widget<QRadioButton>("RadioButton4")->isChecked());
    QVERIFY(!fixture_->Widget<QRadioButton>("RadioButton1")->isChecked());
  }

  // Qt's radio buttons move the focus on arrow keys and check on the space bar whatever the
  // modifiers; through the window, a key with Alt or Meta reaches no widget, and Shift or Ctrl
  // with the space bar checks as the bare space bar does.
  void modifiedKeysOnARadioButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<bool>("checks");
    // Five modifier sets by five keys make 25 rows. Only three of them check the button: Space
    // with Ctrl, with Shift and with both.
    for (const auto& [name, mods] :
         {std::pair{"Alt", Qt::KeyboardModifiers(Qt::AltModifier)},
          std::pair{"Meta", Qt::KeyboardModifiers(Qt::MetaModifier)},
          std::pair{"Ctrl", Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{"Shift", Qt::KeyboardModifiers(Qt::ShiftModifier)},
          std::pair{"Ctrl+Shift",
                    Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}}) {
      const bool alt_or_meta = mods & (Qt::AltModifier | Qt::MetaModifier);
      for (const auto& [key_name, key] :
           {std::pair{"Down", Qt::Key_Down}, std::pair{"Up", Qt::Key_Up},
            std::pair{"Right", Qt::Key_Right}, std::pair{"Space", Qt::Key_Space},
            std::pair{"Enter", Qt::Key_Return}}) {
        QTest::newRow(QByteArray(name).append('+').append(key_name).constData())
            << int(key) << mods << (key == Qt::Key_Space && !alt_or_meta);
      }
    }
  }
  void modifiedKeysOnARadioButton() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(bool, checks);
    EventLog log;
    log.Wrap(Form1->RadioButton1->OnChange, "RadioButton1");
    log.Wrap(Form1->RadioButton3->OnChange, "RadioButton3");
    // Two Tabs lead to RadioButton3, which is focused but not checked, so that both a check and a
    // move of the focus would be noticed.
    for (int i = 0; i < 2; ++i) fixture_->Key(Qt::Key_Tab);
    QCOMPARE(Form1->FocusedControl(), Form1->RadioButton3);
    fixture_->Key(static_cast<Qt::Key>(key), mods);
    QCOMPARE(Form1->FocusedControl(), Form1->RadioButton3);
    QCOMPARE(QApplication::focusWidget(), fixture_->Widget("RadioButton3"));
    // A check brings two events, one from RadioButton1 as it loses the mark and one from
    // RadioButton3 as it gains it.
    QCOMPARE(log.entries.size(), checks ? 2 : 0);
    QCOMPARE(fixture_->Widget<QRadioButton>("RadioButton3")->isChecked(), checks);
    QCOMPARE(fixture_->Widget<QRadioButton>("RadioButton1")->isChecked(), !checks);
  }

  void spaceTogglesTheCheckBox() {
    EventLog log;
    log.Wrap(Form1->CheckBox1->OnChange, "CheckBox1");
    // One step back from RadioButton1 wraps round to CheckBox1.
    fixture_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Form1->FocusedControl(), Form1->CheckBox1);
    fixture_->Key(Qt::Key_Space);
    QVERIFY(fixture_->Widget<QCheckBox>("CheckBox1")->isChecked());
    fixture_->Key(Qt::Key_Space);
    QVERIFY(!fixture_->Widget<QCheckBox>("CheckBox1")->isChecked());
    QCOMPARE(log.entries.size(), 2);
  }

  void keysClickAFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    // The keypad's Enter has a key code of its own and arrives with the keypad modifier set, so a
    // rule of "no modifiers" must not count that one.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false;
    // Unlike on a radio button, where Shift or Ctrl with the space bar still checks, a push button
    // reacts only to the bare key.
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << false;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << false;
    QTest::newRow("Meta+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::MetaModifier)
                                << false;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false;
  }
  void keysClickAFocusedButton() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(bool, clicks);
    for (int i = 0; i < 8; ++i) fixture_->Key(Qt::Key_Tab);
    QCOMPARE(Form1->FocusedControl(), Form1->Button3);
    fixture_->Key(static_cast<Qt::Key>(key), mods);
    // Button3 shows the first problem when it is clicked, so Label6 reading 1/100 proves the
    // click, and an empty Label6 proves there was none.
    QCOMPARE(fixture_->Widget<QLabel>("Label6")->text(),
             clicks ? QStringLiteral("1/100") : QString());
  }

  void enterOnButton2Closes() {
    for (int i = 0; i < 7; ++i) fixture_->Key(Qt::Key_Tab);
    QCOMPARE(Form1->FocusedControl(), Form1->Button2);
    // Checked before the key as well, so that the request found afterwards can only come from
    // Enter.
    QVERIFY(!fixture_->Backend().QuitRequested());
    fixture_->Key(Qt::Key_Return);
    QVERIFY(Form1->Closing());
    QVERIFY(fixture_->Backend().QuitRequested());
  }

  void navigationKeysMoveTheListSelection() {
    for (int i = 0; i < 9; ++i) fixture_->Key(Qt::Key_Tab);
    QCOMPARE(Form1->FocusedControl(), Form1->ListBox1);
    auto* list = fixture_->Widget<QListWidget>("ListBox1");
    // Each step starts from the row the one before left, beginning at 0. Down on 4 and Up on 0
    // stay put instead of wrapping, Page Down and Page Up go to the ends, Right and Left act as
    // Down and Up, and a letter does not search.
    const struct {
      Qt::Key key;
      int selected;
    } steps[] = {{Qt::Key_Down, 1},   {Qt::Key_Down, 2},  {Qt::Key_Up, 1},    {Qt::Key_End, 4},
                 {Qt::Key_Down, 4},   {Qt::Key_Home, 0},  {Qt::Key_Up, 0},    {Qt::Key_PageDown, 4},
                 {Qt::Key_PageUp, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1},
                 {Qt::Key_A, 1}};
    for (const auto& step : steps) {
      fixture_->Key(step.key);
      QCOMPARE(Form1->ListBox1->ItemIndex(), step.selected);
      QCOMPARE(list->currentRow(), step.selected);
      QCOMPARE(list->selectedItems().size(), 1);
      QCOMPARE(QApplication::focusWidget(), list);
    }
    // With Shift or Ctrl, as alone: one item stays selected.
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      int selected;
    } modified[] = {{Qt::Key_Down, Qt::ShiftModifier, 2},
                    {Qt::Key_Down, Qt::ControlModifier, 3},
                    {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 0},
                    {Qt::Key_End, Qt::ControlModifier, 4},
                    {Qt::Key_Up, Qt::ControlModifier, 3},
                    {Qt::Key_PageUp, Qt::ShiftModifier, 0},
                    {Qt::Key_Down, Qt::AltModifier, 0}};
    // Goes on from row 1, where the steps above ended. Alt+Down comes last and is the one that
    // must not move: the list stays on 0.
    for (const auto& step : modified) {
      fixture_->Key(step.key, step.mods);
      QCOMPARE(Form1->ListBox1->ItemIndex(), step.selected);
      QCOMPARE(list->currentRow(), step.selected);
      QCOMPARE(list->selectedItems().size(), 1);
      QCOMPARE(QApplication::focusWidget(), list);
    }
  }

  // Each click is half a problem: first the question, then its answer. The number in Label6
  // therefore goes up only on every second click, and no timer is involved.
  void singleStepsThroughTheWindow() {
    const QPoint button3(252, 460);
    const struct {
      const char* line;  // Label1 Label2 Label3 Label4 Label5
      const char* status;
    } steps[] = {
        {"0＋0＝", "1/100"}, {"0＋0＝0", "1/100"}, {"0＋1＝", "2/100"}, {"0＋1＝1", "2/100"}};
    for (const auto& step : steps) {
      fixture_->ClickAt(button3);
      QCOMPARE(Line(), QString::fromUtf8(step.line));
      QCOMPARE(fixture_->Widget<QLabel>("Label6")->text(), QString::fromUtf8(step.status));
    }
    QVERIFY(!Form1->Timer1->Enabled());
  }

  void timedRunThroughTheWindow() {
    fixture_->ClickAt({252, 376});  // Button1
    QCOMPARE(Line(), QStringLiteral("0＋0＝"));
    // The scheduler's clock moves only when told to, so 999 ms and then 1 ms more pin the step to
    // exactly one second without any real waiting.
    fixture_->EventScheduler().AdvanceBy(999ms);
    QCOMPARE(Line(), QStringLiteral("0＋0＝"));
    fixture_->EventScheduler().AdvanceBy(1ms);
    QCOMPARE(Line(), QStringLiteral("0＋0＝0"));
    fixture_->EventScheduler().AdvanceBy(1000ms);
    QCOMPARE(Line(), QStringLiteral("0＋1＝"));
    QCOMPARE(fixture_->Widget<QLabel>("Label6")->text(), QStringLiteral("2/100"));
    // The pace changed by a click: the half-step on screen stays one full new interval.
    fixture_->ClickAt({99, 330});
    fixture_->EventScheduler().AdvanceBy(1999ms);
    QCOMPARE(Line(), QStringLiteral("0＋1＝"));
    fixture_->EventScheduler().AdvanceBy(1ms);
    QCOMPARE(Line(), QStringLiteral("0＋1＝1"));
    // To the end of the set: 196 more half-steps at 2 s.
    fixture_->EventScheduler().AdvanceBy(196 * 2000ms);
    QCOMPARE(Line(), QStringLiteral("9＋9＝18"));
    QCOMPARE(fixture_->Widget<QLabel>("Label6")->text(),
             QStringLiteral("100/100 ぜんぶおしまいです"));
    QVERIFY(!Form1->Timer1->Enabled());
    // Reaching the end must stop the timer by itself, with no further tick left waiting.
    QCOMPARE(fixture_->EventScheduler().PendingCount(), 0u);
  }

  void modelChangesDoNotFeedBack() {
    EventLog log;
    log.Wrap(Form1->CheckBox1->OnChange, "CheckBox1");
    log.Wrap(Form1->ListBox1->OnChange, "ListBox1");
    log.Wrap(Form1->RadioButton6->OnChange, "RadioButton6");
    // The models are changed directly here, so the updates run from model to widget, the other way
    // round from a click.
    Form1->CheckBox1->SetIsChecked(true);
    Form1->ListBox1->SetItemIndex(3);
    Form1->RadioButton6->SetIsChecked(true);
    // Lets queued events run, so that a late answer from a widget would be in the log before it is
    // counted.
    QTest::qWait(0);
    // One entry per change. A widget that reported its own update back to the model as input would
    // add more.
    QCOMPARE(log.entries.size(), 3);
    QVERIFY(fixture_->Widget<QCheckBox>("CheckBox1")->isChecked());
    QCOMPARE(fixture_->Widget<QListWidget>("ListBox1")->currentRow(), 3);
    QVERIFY(fixture_->Widget<QRadioButton>("RadioButton6")->isChecked());
    QVERIFY(!fixture_->Widget<QRadioButton>("RadioButton1")->isChecked());
    QCOMPARE(fixture_->Widget<QLabel>("Label2")->text(), QStringLiteral("÷"));
  }

  void accessibility() {
    // Asks for the interface of the named widget each time it is called, so later calls read the
    // present state and not an earlier copy.
    auto iface = [this](const char* name) {
      return QAccessible::queryAccessibleInterface(fixture_->Widget(name));
    };
    QAccessibleInterface* radio1 = iface("RadioButton1");
    QCOMPARE(radio1->role(), QAccessible::RadioButton);
    QCOMPARE(radio1->text(QAccessible::Name), QStringLiteral("たしざん１けた＋１けた"));
    QVERIFY(radio1->state().checked);
    QVERIFY(!iface("RadioButton2")->state().checked);
    QCOMPARE(iface("CheckBox1")->role(), QAccessible::CheckBox);
    QCOMPARE(iface("CheckBox1")->text(QAccessible::Name), QStringLiteral("ばらばらのならびでだす"));
    QCOMPARE(iface("Button2")->role(), QAccessible::Button);
    QCOMPARE(iface("Button2")->text(QAccessible::Name), QStringLiteral("おわる"));
    QCOMPARE(iface("Label2")->role(), QAccessible::StaticText);
    QCOMPARE(iface("Label2")->text(QAccessible::Name), QStringLiteral("＋"));

    QAccessibleInterface* list = iface("ListBox1");
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 5);
    QCOMPARE(list->child(4)->role(), QAccessible::ListItem);
    QCOMPARE(list->child(4)->text(QAccessible::Name), QStringLiteral("５びょうおき"));
    QVERIFY(list->child(0)->state().selected);

    // What the drill changes, assistive technology reads anew.
    fixture_->ClickAt({92, 169});
    fixture_->ClickAt({252, 460});
    fixture_->ClickAt({99, 450});
    QCOMPARE(iface("Label6")->text(QAccessible::Name), QStringLiteral("1/100"));
    QCOMPARE(iface("Label2")->text(QAccessible::Name), QStringLiteral("ー"));
    QVERIFY(iface("RadioButton3")->state().checked);
    QVERIFY(!iface("RadioButton1")->state().checked);
    // `list` is the interface from before the clicks, so this also shows that one already held
    // reports the new selection.
    QVERIFY(list->child(4)->state().selected);
    QVERIFY(!list->child(0)->state().selected);
  }

 private:
  // Joins the five labels into one line such as 0＋1＝1. Empty labels add nothing, so a line that
  // ends in ＝ means the answer is not shown yet.
  QString Line() {
    QString line;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
      line += fixture_->Widget<QLabel>(name)->text();
    }
    return line;
  }

  // Holds the window and its form for the current test; no widget or model pointer taken from it
  // may be used after cleanup() or after it is replaced.
  std::unique_ptr<FormWindowFixture> fixture_;
};

// Supplies the QApplication that init() needs for its windows. The .moc file follows because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(QtFormWindowTest)
#include "qt_form_window_test.moc"
