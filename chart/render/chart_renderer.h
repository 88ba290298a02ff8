#pragma once

#include <QColor>
#include <QImage>
#include <string>

class QPainter;

namespace qta {

struct Chart;

// Draws the chart at its current size (chart.width x chart.height) onto the painter, on a white
// background, without the controls that lie over it: frame, grid, ticks, labels, titles, then
// the series in drawing order and the legend. `window_text` paints the points of colour
// clWindowText.
void DrawChart(QPainter& painter, const Chart& chart, const QColor& window_text = Qt::black);

// The chart drawn at its current size onto a white image (at least 1 x 1 pixel); a null image
// where one that large cannot be had.
QImage ChartImage(const Chart& chart);

// ChartImage as PNG bytes; empty where the image could not be made.
std::string ChartPng(const Chart& chart);

}  // namespace qta
