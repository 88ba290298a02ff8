#pragma once

#include <QColor>

class QPainter;

namespace qta {

struct ChartLayout;
class Series;

// Draws one series of a chart laid out as `layout`: a line series as its segments, each in the
// colour of its end point and clipped to the plot; a point series as its symbols at the points
// within the plot, with the marks of a resonance marker series.
void DrawSeries(QPainter& painter, const ChartLayout& layout, const Series& series,
                const QColor& window_text);

}  // namespace qta
