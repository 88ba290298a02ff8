/*
 * Draws a Label model as a QLabel that keeps a reference to the model, so the model must outlive
 * the label. Refresh must be called after the model changes; the constructor calls it once.
 */
#include "app/window/model_label.h"

#include <QMouseEvent>

#include "app/window/form_font.h"
#include "chart/render/chart_style.h"

namespace qta {

ModelLabel::ModelLabel(const Label& model, const char* name, QWidget* parent)
    : QLabel(parent), model_(model) {
  setObjectName(QString::fromLatin1(name));
  setFont(FormFont(model.font.height, model.font.bold));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
  QPalette colours = palette();
  colours.setColor(
      QPalette::WindowText,
      ToQColor(model.font.color, WindowTextOnWhite(colours.color(QPalette::WindowText))));
  // An opaque label over a chart shows the chart's white.
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setAutoFillBackground(!model.transparent);
  Refresh();
}

void ModelLabel::Refresh() {
  const QString text = QString::fromStdString(model_.text);
  // setText is called only on a change, so refreshing an unchanged model causes no needless
  // update.
  if (this->text() != text) setText(text);
  if (model_.auto_size) {
    move(model_.left, model_.top);
    // adjustSize after the move fits the label to its text; the model's width and height are then
    // ignored.
    adjustSize();
  } else {
    setGeometry(model_.left, model_.top, model_.width, model_.height);
  }
  setVisible(model_.visible);
}

void ModelLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A click counts only when the left button is released inside the label, so dragging off before
  // release cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace qta
