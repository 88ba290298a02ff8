/*
 * Draws a Chart in two layers: a cached pixmap of everything except the readout marker series, and
 * the readout markers painted over it on each paint. The pixmap is redrawn only when it is dropped
 * or no longer matches the widget's size or pixel ratio. ModelChanged drops it and ReadoutChanged
 * only repaints, so a moved readout skips the full redraw. The navigator's view changes are
 * treated as model changes before they are emitted again.
 */
#include "app/window/chart_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/window/chart_navigator.h"
#include "app/window/marker_panel_widget.h"
#include "chart/chart_geometry.h"
#include "chart/render/chart_renderer.h"
#include "chart/render/chart_style.h"
#include "chart/render/series_painter.h"

namespace qta {
namespace {

bool IsReadoutMarker(const Series* series) { return series->Kind() == SeriesKind::ReadoutMarker; }

// Strokes through the chart pixels' middles where a chart pixel is more than one device pixel.
StrokePlace StrokesAt(qreal device_pixel_ratio) {
  // E.g. at a ratio of 2 or 1.25 a one-pixel line is stroked through the middle of its chart
  // pixel; at a ratio of 1, on the pixel's corner.
  return device_pixel_ratio > 1 ? StrokePlace::PixelMiddle : StrokePlace::PixelCorner;
}

Qt::CursorShape ShapeOf(Cursor cursor) {
  switch (cursor) {
    case Cursor::Hand:
      return Qt::PointingHandCursor;
    case Cursor::Arrow:
    case Cursor::Default:
      break;
  }
  // Only Hand changes the shape; Arrow and Default both get the arrow.
  return Qt::ArrowCursor;
}

}  // namespace

ChartWidget::ChartWidget(Chart& chart, MarkerPanel& mark_panel, const char* name, int number,
                         QWidget* parent)
    : QWidget(parent), chart_(chart) {
  setObjectName(QString::fromLatin1(name));
  setMouseTracking(true);
  // Each paint covers the whole widget with base_, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  marker_panel_ = new MarkerPanelWidget(mark_panel, number, this);
  navigator_ = new ChartNavigator(chart, *this);
  connect(navigator_, &ChartNavigator::viewChanged, this, [this] {
    ModelChanged();
    emit viewChanged();
  });
}

void ChartWidget::ModelChanged() {
  base_ = QPixmap();
  navigator_->Refresh();
  ReadoutChanged();
}

std::optional<QPoint> ChartWidget::Pointer() const { return navigator_->Pointer(); }

void ChartWidget::ReadoutChanged() {
  marker_panel_->Refresh();
  setCursor(ShapeOf(chart_.cursor));
  update();
}

// Drawn at the screen's device-pixel ratio, so that texts and lines stay sharp on a HiDPI screen.
void ChartWidget::DrawBase() {
  const qreal ratio = devicePixelRatio();
  base_ = QPixmap(size() * ratio);
  base_.setDevicePixelRatio(ratio);
  base_.fill(Qt::white);  // a fractional ratio may leave a device column beyond the chart
  QPainter painter(&base_);
  DrawChart(painter, chart_, WindowTextOnWhite(palette().color(QPalette::WindowText)),
            StrokesAt(ratio));
}

// The pixmap is stale after a resize or a move to a screen with another pixel ratio, even when the
// model has not changed.
bool ChartWidget::BaseUpToDate() const {
  return !base_.isNull() && base_.devicePixelRatio() == devicePixelRatio() &&
         base_.size() == size() * devicePixelRatio();
}

void ChartWidget::paintEvent(QPaintEvent*) {
  if (!BaseUpToDate()) DrawBase();
  QPainter painter(this);
  painter.drawPixmap(0, 0, base_);
  // The readout markers come last in every chart's drawing order, so they go on top.
  const ChartLayout& layout = LayOut(chart_);
  const QColor window_text = WindowTextOnWhite(palette().color(QPalette::WindowText));
  for (const Series* series : chart_.series) {
    if (IsReadoutMarker(series)) {
      DrawSeries(painter, layout, *series, window_text, StrokesAt(devicePixelRatio()));
    }
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

void ChartWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ChartWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // LayOut works from the chart's size, so the pixmap and the zoom mark are both redone.
  chart_.width = width();
  chart_.height = height();
  base_ = QPixmap();
  navigator_->Refresh();
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit mouseMoved(at.x(), at.y());
}

}  // namespace qta
