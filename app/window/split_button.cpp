/*
 * Routes input by where it lands. A press on the right kArrowWidth pixels opens the context menu
 * through a synthesized context-menu event. A press on the caption reaches QPushButton only while
 * CommandAvailable() holds, and hitButton rejects caption points otherwise, so no click follows. A
 * left release there then emits refused() instead. Painting draws the frame without text, then the
 * caption in the width the arrow leaves (greyed when the command is unavailable), then a separator
 * line and a down arrow.
 */
#include "app/window/split_button.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace qta {
namespace {

constexpr int kArrowSize = 8;       // the arrow's box
constexpr int kSeparatorInset = 5;  // the line before the arrow stops this far from the edges

}  // namespace

SplitButton::SplitButton(const QString& caption, QWidget* parent)
    : CommandButton(caption, parent) {}

void SplitButton::SetMenuHint(const QString& menu_hint) {
  menu_hint_ = menu_hint;
  ShowTooltip();
}

void SplitButton::OpenMenu() {
  // The request is a mouse context-menu event at the bottom-left corner, so whatever handles the
  // button's context menu places it below the button.
  const QPoint below(0, height());
  QContextMenuEvent request(QContextMenuEvent::Mouse, below, mapToGlobal(below));
  QApplication::sendEvent(this, &request);
}

bool SplitButton::OnArrow(const QPoint& at) const {
  // Example: on a button 100 pixels wide, x from 84 to 99 is the arrow; a point outside rect() is
  // never on it.
  return rect().contains(at) && at.x() >= width() - kArrowWidth;
}

bool SplitButton::hitButton(const QPoint& at) const {
  return CommandAvailable() && QPushButton::hitButton(at) && !OnArrow(at);
}

void SplitButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnArrow(event->position().toPoint())) {
    OpenMenu();
    event->accept();
    return;
  }
  // Swallowing the press keeps the button from going down, so no click can follow.
  if (!CommandAvailable()) {
    event->accept();  // the release says why
    return;
  }
  QPushButton::mousePressEvent(event);
}

void SplitButton::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && !CommandAvailable() && rect().contains(at) &&
      !OnArrow(at)) {
    emit refused();
  }
  QPushButton::mouseReleaseEvent(event);
}

void SplitButton::keyPressEvent(QKeyEvent* event) {
  const bool alt_down = event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier;
  const bool f4 = event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier;
  if (alt_down || f4) {
    OpenMenu();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void SplitButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The frame and the focus without the caption, which stands in the part left of the arrow.
  QStyleOptionButton frame = option;
  frame.text.clear();
  painter.drawControl(QStyle::CE_PushButton, frame);

  QStyleOptionButton caption = option;
  caption.rect = option.rect.adjusted(0, 0, -kArrowWidth, 0);
  if (!CommandAvailable()) {
    caption.state &= ~QStyle::State_Enabled;
    caption.palette.setCurrentColorGroup(QPalette::Disabled);
  }
  painter.drawControl(QStyle::CE_PushButtonLabel, caption);

  const int separator = width() - kArrowWidth;
  painter.setPen(option.palette.color(QPalette::Mid));
  painter.drawLine(separator, kSeparatorInset, separator, height() - 1 - kSeparatorInset);
  QStyleOption arrow;
  arrow.initFrom(this);
  // The arrow's box is centred in the strip right of the separator: with kArrowWidth 16 and
  // kArrowSize 8 it starts 4 pixels right of the line.
  arrow.rect = QRect(separator + (kArrowWidth - kArrowSize) / 2, (height() - kArrowSize) / 2,
                     kArrowSize, kArrowSize);
  painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

}  // namespace qta
