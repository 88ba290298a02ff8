/*
 * Paints a yellow warning triangle with an exclamation mark, scaled to fit the widget and centred
 * in it. A left-button release inside the widget emits clicked().
 */
#include "app/window/notes_indicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qta {
namespace {

// The picture's own size, which the box keeps the proportions of.
constexpr double kPictureWidth = 22;
constexpr double kPictureHeight = 23;

}  // namespace

NotesIndicator::NotesIndicator(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
}

void NotesIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The smaller scale keeps the picture's proportions; for example, a 44 x 30 widget gives min(2,
  // 1.30) = 1.30, so the picture is 28.7 wide and is centred with 7.65 pixels on each side.
  const double scale = std::min(width() / kPictureWidth, height() / kPictureHeight);
  painter.translate((width() - kPictureWidth * scale) / 2, (height() - kPictureHeight * scale) / 2);
  painter.scale(scale, scale);

  QPainterPath triangle;
  triangle.moveTo(11, 1.5);
  triangle.lineTo(21, 21);
  triangle.lineTo(1, 21);
  triangle.closeSubpath();
  painter.setPen(QPen(QColor(96, 72, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(255, 214, 0));
  painter.drawPath(triangle);

  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // Drawn in picture units: the bar and the dot sit on the triangle's centre line at x = 11.
  painter.drawRoundedRect(QRectF(9.8, 7, 2.4, 8.5), 1.1, 1.1);
  painter.drawEllipse(QPointF(11, 18), 1.4, 1.4);
}

void NotesIndicator::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace qta
