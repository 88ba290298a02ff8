#pragma once

#include <QWidget>

namespace qta {

// A drag bar between two panes. Dragging it emits dragged() with the distance from where the
// drag began, across the bar: horizontal for a vertical bar, vertical for a horizontal one.
class SplitterBar : public QWidget {
  Q_OBJECT

 public:
  SplitterBar(Qt::Orientation orientation, const char* name, QWidget* parent);

 signals:
  void dragStarted();
  void dragged(int distance);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int Along(const QPointF& global) const;

  Qt::Orientation orientation_;
  int start_ = 0;
};

}  // namespace qta
