#pragma once

#include <QLabel>

#include "viewer/controls.h"

namespace qta {

// A label drawn from its model: text, font, colour, place, size and visibility. A label that
// sizes itself to its text takes the text's size; a transparent one shows what lies below it.
// Clicking it emits clicked(), for the labels that act as buttons.
class ModelLabel : public QLabel {
  Q_OBJECT

 public:
  ModelLabel(const Label& model, const char* name, QWidget* parent);

  // Takes the model's text, place and visibility.
  void Refresh();

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const Label& model_;
};

}  // namespace qta
