#include "platform/qt/qt_list_box.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform::qt {
namespace {

// Paints each item in its unscaled size through a stretched painter, so the text is as much
// taller as the item; with no focus rectangle where the list has no focus effect.
class ScaledItemDelegate final : public QStyledItemDelegate {
 public:
  ScaledItemDelegate(const TListBox& model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem unscaled(option);
    if (model_.DisableFocusEffect()) unscaled.state &= ~QStyle::State_HasFocus;
    const double sx = model_.ScaleX(), sy = model_.ScaleY();
    unscaled.rect =
        QRect(0, 0, qRound(option.rect.width() / sx), qRound(option.rect.height() / sy));
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->scale(sx, sy);
    QStyledItemDelegate::paint(painter, unscaled, index);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const override {
    return {option.rect.width(), qRound(model_.ItemRect(0).Height)};
  }

 private:
  const TListBox& model_;  // borrowed
};

}  // namespace

QtListBox::QtListBox(TForm& form, TListBox& model, QWidget* parent)
    : QtControlView(form, model, parent) {
  setFont(StyleFont());
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  // The frame is painted stretched in PaintFrame; the items start inside it at the model's
  // inset, so what is drawn lines up with the model's hit test.
  setFrameShape(QFrame::NoFrame);
  setItemDelegate(new ScaledItemDelegate(model_, this));
  Show();
}

void QtListBox::Refresh() {
  // The widget is the whole list; the items lie in its inner area, all as the model says.
  const QRect frame = WidgetRect(form_, model_);
  const QRect inner = ToQRect(model_.InnerRect());
  setGeometry(frame);
  setViewportMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                     frame.right() - inner.right(), frame.bottom() - inner.bottom());

  const auto& items = model_.Items();
  bool same = count() == static_cast<int>(items.size());
  for (int i = 0; same && i < count(); ++i)
    same = item(i)->text() == ToQString(items[static_cast<std::size_t>(i)]);
  if (!same) {
    clear();
    for (const auto& text : items) addItem(ToQString(text));
  }
  // Nothing of this widget is connected to the model, so showing the selection cannot feed back.
  if (model_.ItemIndex() < 0) {
    clearSelection();
    setCurrentRow(-1);
  } else {
    setCurrentRow(model_.ItemIndex(), QItemSelectionModel::ClearAndSelect);
  }
  viewport()->update();
}

bool QtListBox::event(QEvent* e) {
  const bool result = QListWidget::event(e);
  if (e->type() == QEvent::Paint) PaintFrame();
  return result;
}

void QtListBox::PaintFrame() {
  QPainter painter(this);
  const double sx = model_.ScaleX(), sy = model_.ScaleY();
  painter.scale(sx, sy);
  QStyleOptionFrame option;
  option.initFrom(this);
  option.rect = QRect(0, 0, qRound(width() / sx), qRound(height() / sy));
  option.frameShape = QFrame::StyledPanel;
  option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  // With no focus effect, the frame looks the same with or without the focus.
  if (model_.DisableFocusEffect()) option.state &= ~QStyle::State_HasFocus;
  style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}

// Presses reach the form through QtFormWindow, which hit-tests them in its client area; the
// list's own selection never moves on a press. Dragging, releasing, typing and the wheel would
// move Qt's selection behind the model's back.
void QtListBox::mousePressEvent(QMouseEvent* /*e*/) {}
void QtListBox::mouseDoubleClickEvent(QMouseEvent* /*e*/) {}
void QtListBox::mouseMoveEvent(QMouseEvent* /*e*/) {}
void QtListBox::mouseReleaseEvent(QMouseEvent* /*e*/) {}
void QtListBox::keyPressEvent(QKeyEvent* e) {
  e->ignore();
}
void QtListBox::wheelEvent(QWheelEvent* e) {
  e->ignore();
}

void QtListBox::ReportFocusedItem() {
  if (!hasFocus() || currentRow() < 0 || !QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(currentRow());
  QAccessible::updateAccessibility(&event);
}

void QtListBox::focusInEvent(QFocusEvent* e) {
  // Skips QAbstractItemView's own focus handling, which may move the current item.
  QWidget::focusInEvent(e);
  viewport()->update();
  // The selected item takes the focus with the list, so a screen reader says which pace is
  // chosen, not only that a list has come. Qt tells assistive technology that the list has the
  // focus after this handler returns, so the item's turn comes from the event loop, after it.
  QMetaObject::invokeMethod(this, &QtListBox::ReportFocusedItem, Qt::QueuedConnection);
}

}  // namespace platform::qt
