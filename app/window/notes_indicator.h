#pragma once

#include <QWidget>

namespace qta {

// The notes indicator: a yellow warning triangle with a black exclamation mark, drawn into its
// box with its proportions kept. Clicking it emits clicked().
class NotesIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit NotesIndicator(QWidget* parent);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace qta
