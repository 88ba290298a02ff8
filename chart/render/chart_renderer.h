#pragma once

#include <QColor>
#include <QImage>
#include <string>

#include "chart/render/chart_style.h"

class QPainter;

namespace qta {

struct Chart;

// Draws the chart's picture at its current size (chart.width x chart.height) onto the painter, on
// a white background, without the controls that lie over it: frame, grid, ticks, labels, titles,
// then the series in drawing order and the legend. The pointer's readout (the readout marker
// series) is no part of the picture; the window draws it over it. `window_text` paints the points
// of colour clWindowText. Lines are one chart pixel wide in the painter's coordinates, so a
// scaled painter draws them as much thicker as the texts, and a PDF as vectors; `strokes` says
// where they run (PixelMiddle where a chart pixel is many device pixels).
void DrawChart(QPainter& painter, const Chart& chart, const QColor& window_text = Qt::black,
               StrokePlace strokes = StrokePlace::PixelCorner);

// The chart drawn at its current size onto a white image (at least 1 x 1 pixel) `scale` image
// pixels to each chart pixel; a null image where one that large cannot be had.
QImage ChartImage(const Chart& chart, int scale = 1);

// ChartImage as PNG bytes; empty where the image could not be made.
std::string ChartPng(const Chart& chart, int scale = 1);

}  // namespace qta
