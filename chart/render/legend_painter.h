#pragma once

#include <QColor>
#include <vector>

#include "chart/render/chart_style.h"

class QPainter;

namespace qta {

struct ChartLayout;
struct LegendEntry;

// Draws a legend in the top right corner of the plot: a white box framed in black with one row
// per entry, its sample on the left and its text beside it; cut at the plot's edges.
void DrawLegend(QPainter& painter, const ChartLayout& layout,
                const std::vector<LegendEntry>& legend, const QColor& window_text,
                StrokePlace strokes);

}  // namespace qta
