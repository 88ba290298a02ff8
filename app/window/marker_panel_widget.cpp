/*
 * Shows a readout's marker panel as a flat white frame over its chart, holding ModelLabels for the
 * x and y texts. Refresh copies the model's geometry, texts and visibility, and the constructor
 * calls it once.
 */
#include "app/window/marker_panel_widget.h"

#include <string>

#include "app/window/model_label.h"

namespace qta {

MarkerPanelWidget::MarkerPanelWidget(const MarkerPanel& model, int number, QWidget* chart)
    : QFrame(chart), model_(model) {
  const std::string prefix = "Label_Marks" + std::to_string(number);
  setObjectName(QStringLiteral("Panel_Mark%1").arg(number));
  setFrameShape(QFrame::NoFrame);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);
  x_text_ = new ModelLabel(model.x_text, (prefix + "_X").c_str(), this);
  y_text_ = new ModelLabel(model.y_text, (prefix + "_Y").c_str(), this);
  Refresh();
}

void MarkerPanelWidget::Refresh() {
  setGeometry(model_.left, model_.top, model_.width, model_.height);
  x_text_->Refresh();
  y_text_->Refresh();
  setVisible(model_.visible);
  // Raised when shown, so that it lies above its sibling widgets on the chart.
  if (model_.visible) raise();
}

}  // namespace qta
