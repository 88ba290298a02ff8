#pragma once

#include <QColor>

#include "chart/render/chart_style.h"

class QPainter;
class QRect;

namespace qta {

struct ChartLayout;
class Series;

// Draws one series of a chart laid out as `layout`: a line series as its segments, each in the
// colour of its end point and clipped to the plot; a point series as its symbols at the points
// within the plot, with the marks of a resonance marker series.
void DrawSeries(QPainter& painter, const ChartLayout& layout, const Series& series,
                const QColor& window_text, StrokePlace strokes = StrokePlace::PixelCorner);

// A sample of how the series draws, centred in `box`: a line series as a horizontal line in its
// series colour and pen, a point series as one symbol filled as a point without a colour of its
// own would be.
void DrawSample(QPainter& painter, const Series& series, const QRect& box,
                const QColor& window_text, StrokePlace strokes);

}  // namespace qta
