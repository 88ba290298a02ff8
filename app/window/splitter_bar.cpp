/*
 * Tracks a left-button drag along one axis in global coordinates. The press records the starting
 * coordinate and emits dragStarted(). Each move with the left button held emits dragged() with the
 * offset from that start, not an absolute position.
 */
#include "app/window/splitter_bar.h"

#include <QMouseEvent>

namespace qta {

SplitterBar::SplitterBar(Qt::Orientation orientation, const char* name, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  setObjectName(QString::fromLatin1(name));
  setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

int SplitterBar::Along(const QPointF& global) const {
  return orientation_ == Qt::Vertical ? qRound(global.x()) : qRound(global.y());
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  start_ = Along(event->globalPosition());
  emit dragStarted();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  emit dragged(Along(event->globalPosition()) - start_);
}

}  // namespace qta
