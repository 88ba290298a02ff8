#pragma once

#include <QFrame>

#include "viewer/controls.h"

namespace qta {

class ModelLabel;

// A readout's marker panel over its chart: white, flat, with the x text above the y text. Texts
// wider than the panel are cut off at its edge.
class MarkerPanelWidget : public QFrame {
  Q_OBJECT

 public:
  // `number` names the panel and its texts: Panel_Mark<number>, Label_Marks<number>_X and _Y.
  MarkerPanelWidget(const MarkerPanel& model, int number, QWidget* chart);

  // Takes the model's place, visibility and texts.
  void Refresh();

 private:
  const MarkerPanel& model_;
  ModelLabel* x_text_;
  ModelLabel* y_text_;
};

}  // namespace qta
