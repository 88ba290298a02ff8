#pragma once

#include <string>

class QPainter;

namespace qta {

struct Chart;

// Draws the chart at its current size (chart.width x chart.height) onto the painter, on a
// white background, without the controls that lie over it.
void DrawChart(QPainter& painter, const Chart& chart);

// The chart drawn at its current size, as PNG bytes.
std::string ChartPng(const Chart& chart);

}  // namespace qta
