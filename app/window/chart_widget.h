#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "chart/chart.h"
#include "viewer/controls.h"

namespace qta {

class ChartNavigator;
class MarkerPanelWidget;

// A chart drawn from its model at the widget's size, with its readout's marker panel over it.
// The picture without the readout marker is kept between paints, so a mouse move that changes
// only the readout costs a copy of that picture and one symbol, whatever the curve's length.
// Mouse moves are reported in the chart's client pixels. The operator zooms and moves the chart's
// view with the mouse and keys of its ChartNavigator.
class ChartWidget : public QWidget {
  Q_OBJECT

 public:
  // `number` names the marker panel (Panel_Mark<number>) that shows `mark_panel`.
  ChartWidget(Chart& chart, MarkerPanel& mark_panel, const char* name, int number, QWidget* parent);

  // The chart's series or axes may have changed: everything is drawn anew.
  void ModelChanged();
  // Only the readout may have changed: its marker, its panel and the cursor.
  void ReadoutChanged();
  // The pointer's place over the chart, none while it is off the chart.
  std::optional<QPoint> Pointer() const;

 signals:
  void mouseMoved(int x, int y);
  // The operator zoomed or moved the view; the chart has been drawn anew.
  void viewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // A chart with focus shows a frame inside its edge.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void DrawBase();
  bool BaseUpToDate() const;

  Chart& chart_;
  MarkerPanelWidget* marker_panel_;
  ChartNavigator* navigator_;
  // The chart without its readout marker series, at the screen's pixel ratio; null when out of
  // date.
  QPixmap base_;
};

}  // namespace qta
